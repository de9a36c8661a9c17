#include "Model/KTUserInfo.h"

#include "GameUI/Base/MultiColorLabel.h"
#include "Model/Rank.h"
#include "Reflect/NumberText.h"

#include <algorithm>
#include <vector>

KTUserInfo::KTUserInfo(Rank* rank, bool endless)
{
    if (!rank) return;
    m_rank = rank->getRank();
    m_userName = rank->getName();
    m_name = rank->getName();
    m_score = endless ? rank->getEndlessScore() : rank->getScore();
    m_tag = endless ? rank->getEndlessNum() : rank->getVipLevel();
}

KTUserInfo::KTUserInfo(const std::string& text)
{
    std::vector<std::string> pieces;
    MultiColorLabel::splitString(text, std::string(1, '\x07'), pieces);
    if (pieces.size() < 5) return;
    m_rank = NumberText::toInt(pieces[0]);
    m_userName = pieces[1];
    m_name = pieces[2];
    m_score = NumberText::toInt(pieces[3]);
    m_tag = NumberText::toInt(pieces[4]);
}

std::string KTUserInfo::getCutName(int n) const
{
    std::vector<std::string> characters;
    MultiColorLabel::utf8StringToChar(m_name, characters);
    const std::size_t limit = static_cast<std::size_t>(std::max(n - 1, 0));
    std::string cut;
    std::size_t copied = 0;
    for (const std::string& character : characters) {
        if (copied == limit) break;
        cut += character;
        ++copied;
    }
    if (copied == limit) cut += "...";
    return cut;
}
