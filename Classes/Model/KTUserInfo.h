#pragma once

#include <string>

class Rank;

// One leaderboard entry as the screens would show it. Nothing uses it.
class KTUserInfo {
public:
    KTUserInfo() = default;
    // From a leaderboard row (borrowed for the call): the endless score and count when `endless`,
    // else the score and VIP level.
    KTUserInfo(Rank* rank, bool endless);
    // From the text "rank, user name, name, score, tag" separated by the character of code 7
    // (empty pieces dropped); fewer than five pieces leave the entry empty.
    explicit KTUserInfo(const std::string& text);
    virtual ~KTUserInfo() = default;

    virtual const std::string& getUserName() const { return m_userName; }
    virtual void setUserName(const std::string& value) { m_userName = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    virtual int getRank() const { return m_rank; }
    virtual void setRank(int value) { m_rank = value; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int value) { m_score = value; }
    virtual int getTag() const { return m_tag; }
    virtual void setTag(int value) { m_tag = value; }

    // The name cut after n - 1 UTF-8 characters and followed by "..." (a name of exactly n - 1
    // characters also gets "..."); shorter names stay whole.
    std::string getCutName(int n) const;

private:
    std::string m_userName;
    std::string m_name;
    int m_rank = 0;
    int m_score = 0;
    int m_tag = 0;
};
