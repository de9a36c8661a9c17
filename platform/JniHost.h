#pragma once

#include "platform/HostBridge.h"

#include <jni.h>

#include <atomic>
#include <mutex>

namespace platform {

// The host as a real JVM: each call finds the static method by name and signature through JNI
// and calls it on the calling thread, attaching that thread to the VM when it is not attached
// yet (it is detached again when the thread ends). A method the class lacks is Missing; an
// exception the method raises is described on standard error, cleared and reported as Threw.
class JniHost : public HostBridge {
public:
    static JniHost* getInstance();

    // For JNI_OnLoad: records the VM, keeps the host service class (found here because the
    // loader of the library sees it, which threads attached later may not), and installs this
    // host as the current one. Returns the JNI version the library needs.
    static jint onLoad(JavaVM* vm);

    JavaVM* getJavaVM() const { return _vm.load(); }
    // The calling thread's environment, attaching the thread when needed; nullptr without a VM.
    JNIEnv* currentEnv();
    // Test hook: forgets the VM and the kept class.
    void resetForTest();

protected:
    HostResult invokeStatic(const HostCall& call, const JniSignature& signature) override;
    bool findStaticMethod(const std::string& className, const std::string& method,
                          const std::string& signature) override;

private:
    JniHost() = default;
    void keepServiceClass(JNIEnv* env);
    // A class reference valid in the current local frame, or nullptr (exception cleared).
    jclass classFor(JNIEnv* env, const std::string& className);
    jmethodID methodFor(JNIEnv* env, jclass type, const std::string& method, const std::string& signature);

    std::atomic<JavaVM*> _vm{nullptr};
    std::mutex _classMutex;
    jclass _serviceClass = nullptr; // global reference
};

} // namespace platform
