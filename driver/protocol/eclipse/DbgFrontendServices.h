// Finding the front end's services among those the kernel lists: the front-end
// service and the dialog service, looked up once per group of operations that
// use them and kept for the process's life.
#pragma once

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/qvueservices/QssDialogService.h"
#include "platform/qvueservices/QssFrontendService.h"

constexpr const char* kFrontendServiceId = "com.zrn.qvue.frontend.service";
constexpr const char* kDialogServiceId = "com.zrn.ide.common.dialogservice";

// The driver that opened the module; using the module before it was opened ends the process.
void UseEclipseHost(const DfEclipseHost& host);
const DfEclipseHost& EclipseHost();

// The first service whose type identifier equals id (byte for byte) goes to out,
// null when it is not of the asked kind; false, out untouched, when none has it.
bool FindFrontendService(QssFrontendService*& out, const char* id);
bool FindDialogService(QssDialogService*& out, const char* id);

// The groups of operations that each keep their own pair of services.
enum class FrontendGroup { MessageBoxes, FileDialogs, ProgressBars, Dialogs, ListViews };

struct FrontendServicePair {
  QssFrontendService* frontend = nullptr;
  QssDialogService* dialogs = nullptr;

  bool Complete() const { return frontend && dialogs; }
};

// The group's pair, looked up on its first use only: a service that appears
// later is not seen by a group that already looked.
const FrontendServicePair& EnsureFrontendServices(FrontendGroup group);
// Every group looks again on its next use, as after the library was unloaded
// and loaded anew.
void ForgetFrontendServices();
