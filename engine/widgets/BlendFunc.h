#pragma once

namespace engine {

// A blending record (source and destination factors, GL enum values). Headless: only recorded.
struct BlendFunc {
    unsigned int src = 1;   // GL_ONE
    unsigned int dst = 771; // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 771};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{770, 771};
inline constexpr BlendFunc BlendFunc::ADDITIVE{770, 1};

} // namespace engine
