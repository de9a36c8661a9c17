#pragma once

#include <jni.h>

#include <string>

namespace platform {

// Java string to UTF-8 (through UTF-16, see Utf16Conversion.h); a null string gives "".
std::string jstringToUtf8(JNIEnv* env, jstring value);
// UTF-8 to a new local reference owned by the caller's local frame; nullptr, with the pending
// exception cleared, when the JVM cannot make the string.
jstring utf8ToJstring(JNIEnv* env, const std::string& text);

} // namespace platform
