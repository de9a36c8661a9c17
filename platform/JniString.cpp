/*
 * Converts between Java strings and UTF-8 by copying UTF-16 units across JNI, so no string buffer
 * has to be released afterwards.
 */
#include "platform/JniString.h"

#include "platform/Utf16Conversion.h"

namespace platform {

std::string jstringToUtf8(JNIEnv* env, jstring value)
{
    if (!env || !value) return {};
    // The length counts UTF-16 units, not characters: an emoji beyond U+FFFF counts as 2.
    const jsize length = env->GetStringLength(value);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(units);
}

jstring utf8ToJstring(JNIEnv* env, const std::string& text)
{
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text does not end the string.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result && env->ExceptionCheck()) env->ExceptionClear();
    return result;
}

} // namespace platform
