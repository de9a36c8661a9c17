#pragma once

#include <string>

// The tag of a leaderboard entry: a VIP level.
class KTTag {
public:
    KTTag() = default;
    explicit KTTag(int vipLevel) : m_vipLevel(vipLevel) {}
    // The text read as an integer (C rules: 0 without digits).
    explicit KTTag(const std::string& text);
    virtual ~KTTag() = default;

    virtual int getVipLevel() const { return m_vipLevel; }
    virtual void setVipLevel(int value) { m_vipLevel = value; }
    // The level as "%d".
    std::string getText() const;

private:
    int m_vipLevel = 0;
};
