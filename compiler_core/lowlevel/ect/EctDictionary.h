// The hash-consing store of one value-number kind: a table of buckets holding the live nodes
// of the kind, and the pool their memory comes from. A node sits in its kind's table exactly
// while it lives; the table holds no reference on it.
#pragma once

#include "compiler_core/lowlevel/ect/EctNodeList.h"
#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include <cstdint>
#include <vector>

template <class K>
class DictionaryObject;

// Grows its table as the number of nodes grows (nothing walks a table, so the bucket a node
// sits in is never seen outside).
class EctDictionaryGrowth {
public:
  static constexpr size_t kInitialBuckets = 1511;
  // The next table size once `nodes` nodes sit in `buckets` buckets, or 0 to keep the table.
  static size_t NextBucketCount(size_t nodes, size_t buckets);
};

template <class K>
class Dictionary {
public:
  // Each kind's table lives for the whole run: nodes still held at exit are never destroyed.
  static Dictionary& Instance() {
    static auto* dictionary = new Dictionary;
    return *dictionary;
  }

  // The stored node whose key equals the probe's, or null.
  K* Find(const K& probe) const {
    return FindBy(probe.StoredHash(), [&probe](const K& node) { return K::SameKey(node, probe); });
  }

  // The stored node of the hash that `sameKey` accepts, or null: a lookup without a probe,
  // whose making and unmaking (operands counted, hash computed, bucket checked on the way
  // out) cost more than the walk itself.
  template <class SameKey>
  K* FindBy(uint32_t hash, SameKey sameKey) const {
    for (K* node = BucketOf(hash).First(); node; node = node->Next())
      if (node->StoredHash() == hash && sameKey(*node)) return node;
    return nullptr;
  }

  void Insert(K* node) {
    if (size_t grown = EctDictionaryGrowth::NextBucketCount(nodeCount_ + 1, buckets_.size())) Rehash(grown);
    Bucket(node->StoredHash()).Append(node);
    ++nodeCount_;
  }

  // Takes a node out of its bucket; a node in no bucket (a probe) stays as it is.
  void Remove(DictionaryObject<K>* node) {
    EctNodeList<K>& bucket = Bucket(node->StoredHash());
    if (!node->HasNeighbour() && static_cast<EctNode<K>*>(bucket.First()) != node) return;
    bucket.Remove(node);
    --nodeCount_;
  }

  // The canonical node of the probe's key: the stored one, or a copy of the probe stored now.
  static EctValueNumberRef FindOrCreate(const K& probe) {
    Dictionary& dictionary = Instance();
    if (K* found = dictionary.Find(probe)) return EctValueNumberRef(found);
    K* node = new K(probe);
    dictionary.Insert(node);
    return EctValueNumberRef(node);
  }

  EctPooledObjectPool& Pool() { return pool_; }
  size_t NodeCount() const { return nodeCount_; }
  size_t BucketCount() const { return buckets_.size(); }
  const EctNodeList<K>& BucketOf(uint32_t hash) const { return buckets_[hash % buckets_.size()]; }

private:
  Dictionary() : buckets_(EctDictionaryGrowth::kInitialBuckets) { pool_.Init(sizeof(K), 127); }

  EctNodeList<K>& Bucket(uint32_t hash) { return buckets_[hash % buckets_.size()]; }

  void Rehash(size_t bucketCount) {
    std::vector<EctNodeList<K>> old(bucketCount);
    old.swap(buckets_);
    for (EctNodeList<K>& bucket : old) {
      while (K* node = bucket.First()) {
        bucket.Remove(node);
        Bucket(node->StoredHash()).Append(node);
      }
    }
  }

  std::vector<EctNodeList<K>> buckets_;
  EctPooledObjectPool pool_;
  size_t nodeCount_ = 0;
};

// The part of a hash-consed node that sits in its kind's table: the bucket links, the hash of
// its key computed once, and the allocation from the kind's pool.
template <class K>
class DictionaryObject : public EctNode<K> {
public:
  explicit DictionaryObject(uint32_t hash) : hash_(hash) {}
  DictionaryObject(const DictionaryObject& probe) : EctNode<K>(probe), hash_(probe.hash_) {}
  ~DictionaryObject() override { Dictionary<K>::Instance().Remove(this); }

  uint32_t StoredHash() const { return hash_; }

  static void* operator new(size_t size) {
    if (size != sizeof(K)) FatalGeneralErrorF("Illegal allocation size");
    return Dictionary<K>::Instance().Pool().Allocate();
  }
  static void operator delete(void* object) { Dictionary<K>::Instance().Pool().Free(object); }

private:
  uint32_t hash_;
};
