#include "NativeEntry.h"

#include "AppDelegate.h"

#include "platform/AndroidLog.h"

extern "C" JNIEXPORT void tower_native_entry(JNIEnv*)
{
    platform::androidLogWrite(platform::LogPriority::Debug, "main", __func__);
    new AppDelegate();
}
