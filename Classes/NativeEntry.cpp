#include "NativeEntry.h"

#include "AppDelegate.h"
#include "Service/Game/JniService.h"

#include "platform/AndroidLog.h"

extern "C" JNIEXPORT void tower_native_entry(JNIEnv*)
{
    platform::androidLogWrite(platform::LogPriority::Debug, "main", __func__);
    // The thread that loads the library runs the frames; natives from any other are queued.
    JniService::bindEngineThread();
    new AppDelegate();
}
