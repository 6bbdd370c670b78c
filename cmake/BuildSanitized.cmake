# Configures and builds the copies of kvcstm8, fescan, asmprobe and qvuehost (with the
# simulator driver it loads) with AddressSanitizer and UndefinedBehaviorSanitizer that the
# slow tests run, in a build folder of its own:
#   cmake -D SOURCE=<source folder> -D BINARY=<build folder> -D GENERATOR=Ninja -P BuildSanitized.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DKV_SANITIZE=ON
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target kvcstm8 fescan asmprobe qvuehost COMMAND_ERROR_IS_FATAL ANY)
