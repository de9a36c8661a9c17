/*
 * Carries host calls into Java static methods through JNI. `onLoad` stores the VM, tries to keep a
 * global reference to the service class, and only then installs the host. A call gets the thread's
 * environment, opens a local frame, resolves class and method, converts the arguments, makes the
 * call and checks for a pending exception before it uses the result. Failed lookups clear their
 * exception, because most JNI functions must not be called while one is pending. The kept class is
 * read and written under `_classMutex`; the VM pointer is atomic.
 */
#include "platform/JniHost.h"

#include "platform/AndroidLog.h"
#include "platform/JniString.h"

#include <vector>

namespace platform {

namespace {

const char* kTag = "JniHost";

// Detaches, at thread exit, a thread that this host attached to the VM.
struct ThreadAttachment {
    // Set by `currentEnv` only after it attached the thread itself, so a thread attached by Java
    // or other code is not detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

// Converts the arguments into `values`; false when a string cannot be made.
bool toJniArguments(JNIEnv* env, const std::vector<HostValue>& arguments, std::vector<jvalue>& values)
{
    values.resize(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const HostValue& argument = arguments[i];
        // `jvalue` is a union and JNI reads the member that the method signature names, without a
        // check. The arguments must therefore match the signature before they get here.
        switch (argument.type()) {
        case HostType::Bool:
            values[i].z = argument.asBool() ? JNI_TRUE : JNI_FALSE;
            break;
        case HostType::Int:
            values[i].i = argument.asInt();
            break;
        case HostType::Long:
            values[i].j = argument.asLong();
            break;
        case HostType::String:
            values[i].l = utf8ToJstring(env, argument.asString());
            // The exception is already cleared by `utf8ToJstring`; `invokeStatic` reports Threw
            // without calling the method.
            if (!values[i].l) return false;
            break;
        case HostType::Void:
            return false;
        }
    }
    return true;
}

HostValue callByReturnType(JNIEnv* env, jclass type, jmethodID method, HostType returnType, const jvalue* args)
{
    switch (returnType) {
    case HostType::Void:
        env->CallStaticVoidMethodA(type, method, args);
        return HostValue();
    case HostType::Bool:
        return HostValue::ofBool(env->CallStaticBooleanMethodA(type, method, args) == JNI_TRUE);
    case HostType::Int:
        return HostValue::ofInt(env->CallStaticIntMethodA(type, method, args));
    case HostType::Long:
        return HostValue::ofLong(env->CallStaticLongMethodA(type, method, args));
    case HostType::String: {
        jobject text = env->CallStaticObjectMethodA(type, method, args);
        // The reference is not usable while an exception is pending, so it is not converted. The
        // exception is left pending for `invokeStatic` to find.
        if (env->ExceptionCheck()) return HostValue();
        return HostValue::ofString(jstringToUtf8(env, static_cast<jstring>(text)));
    }
    }
    return HostValue();
}

// Clears the pending exception and gives its toString() text (empty when that fails too).
std::string takeException(JNIEnv* env)
{
    // The throwable is fetched before the clear, which would otherwise lose it, and the clear
    // comes before the lookups below, which may not run with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) return {};
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    // `toString()` is Java code and can throw too; a second exception left pending would spoil the
    // thread's next JNI call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return jstringToUtf8(env, static_cast<jstring>(text));
}

// The local frame of one call: every local reference made during the call is freed with it, which
// matters on native threads that stay attached.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : _env(env), _pushed(env->PushLocalFrame(16) == 0)
    {
        // A failed push leaves an OutOfMemoryError pending and no frame, so there is nothing to
        // pop later.
        if (!_pushed) env->ExceptionClear();
    }
    ~LocalFrame()
    {
        // Passing nullptr lets no reference outlive the frame; results must be copied into C++
        // values first, as `callByReturnType` does with strings.
        if (_pushed) _env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return _pushed; }

private:
    JNIEnv* _env;
    bool _pushed;
};

} // namespace

JniHost* JniHost::getInstance()
{
    // Never deleted, so the pointer given to `setCurrent` stays valid even while statics are
    // destroyed at exit.
    static JniHost* host = new JniHost();
    return host;
}

jint JniHost::onLoad(JavaVM* vm)
{
    JniHost* host = getInstance();
    host->_vm.store(vm);
    // Needs `_vm` stored first, since `currentEnv` reads it.
    if (JNIEnv* env = host->currentEnv()) host->keepServiceClass(env);
    HostBridge::setCurrent(host);
    return JNI_VERSION_1_6;
}

JNIEnv* JniHost::currentEnv()
{
    JavaVM* vm = _vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; an unsupported JNI version, for example,
    // cannot.
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("engine"), nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        androidLogWrite(LogPriority::Error, kTag, "cannot attach the thread to the Java VM");
        return nullptr;
    }
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

void JniHost::resetForTest()
{
    std::lock_guard<std::mutex> lock(_classMutex);
    // Fetched before `_vm` is cleared, because deleting the global reference needs an environment.
    JNIEnv* env = currentEnv();
    if (env && _serviceClass) env->DeleteGlobalRef(_serviceClass);
    _serviceClass = nullptr;
    _vm.store(nullptr);
}

void JniHost::keepServiceClass(JNIEnv* env)
{
    jclass local = env->FindClass(kHostServiceClass);
    if (!local) {
        env->ExceptionClear();
        androidLogPrint(LogPriority::Warn, kTag, "class %s not found at load; looked up per call", kHostServiceClass);
        return;
    }
    std::lock_guard<std::mutex> lock(_classMutex);
    // A local reference dies with its frame and is bound to its thread, so a global one is kept.
    // When a class is already held, it stays and no second global reference is made.
    if (!_serviceClass) _serviceClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

jclass JniHost::classFor(JNIEnv* env, const std::string& className)
{
    {
        std::lock_guard<std::mutex> lock(_classMutex);
        if (_serviceClass && className == kHostServiceClass) return _serviceClass;
    }
    // Runs outside the lock, as finding a class can execute Java loader code.
    jclass found = env->FindClass(className.c_str());
    if (!found) env->ExceptionClear();
    return found;
}

jmethodID JniHost::methodFor(JNIEnv* env, jclass type, const std::string& method, const std::string& signature)
{
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature.c_str());
    if (!id) env->ExceptionClear();
    return id;
}

// Missing means there was no environment, class or method to call; Threw covers a failed frame, an
// argument that could not be converted and an exception from the method itself.
HostResult JniHost::invokeStatic(const HostCall& call, const JniSignature& signature)
{
    JNIEnv* env = currentEnv();
    if (!env) return HostResult::missing();
    // The frame opens before the first reference is made and closes on every return path, after
    // the result is already a C++ value.
    LocalFrame frame(env);
    if (!frame.ok()) return HostResult::threw();
    jclass type = classFor(env, call.className);
    jmethodID method = type ? methodFor(env, type, call.method, call.signature) : nullptr;
    if (!method) return HostResult::missing();
    std::vector<jvalue> args;
    if (!toJniArguments(env, call.arguments, args)) return HostResult::threw();
    HostValue value = callByReturnType(env, type, method, signature.returnType(), args.data());
    if (env->ExceptionCheck()) {
        const std::string exception = takeException(env);
        androidLogPrint(LogPriority::Error, kTag, "host method raised an exception: %s: %s", call.describe().c_str(),
                        exception.c_str());
        return HostResult::threw();
    }
    return HostResult::answered(std::move(value));
}

// Looks the method up without calling it; no VM or a failed frame also gives false.
bool JniHost::findStaticMethod(const std::string& className, const std::string& method, const std::string& signature)
{
    JNIEnv* env = currentEnv();
    if (!env) return false;
    LocalFrame frame(env);
    if (!frame.ok()) return false;
    jclass type = classFor(env, className);
    return type && methodFor(env, type, method, signature);
}

} // namespace platform
