#pragma once

#include <jni.h>

extern "C" {
// The library's entry, called by the host's start-up code once the library is loaded (env may be
// null on the desktop). Logs its name under the tag "main" and creates the application delegate,
// which becomes the engine's application instance; it lives as long as the process.
JNIEXPORT void tower_native_entry(JNIEnv* env);
}
