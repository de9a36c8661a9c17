/*
 * Turns the host's language code into localised images and texts. The code arrives through a hook
 * installed on the host bridge when the singleton is first made; it is only stored, so nodes
 * already shown change when a check method is next run on them. Image names are localised by
 * swapping a suffix, while texts come from database rows found by id or key. The nation index is
 * separate state that none of these lookups read.
 */
#include "Service/Game/LanguageService.h"

#include "Model/LanguageStringInfo.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cctype>

namespace {

// The position in this table is the nation index, so reordering entries changes what a stored
// index means. The entries must fill kNationCount exactly: a shorter list would leave null
// pointers that setNation passes to find.
const char* const kNations[LanguageService::kNationCount] = {
    "_CA", "_US", "_RU", "_EG", "_GR", "_NL", "_BE", "_FR", "_ES", "_IT", "_CH", "_GB", "_DK",
    "_SE", "_NO", "_PL", "_DE", "_AR", "_BR", "_CL", "_MY", "_AU", "_ID", "_PH", "_NZ", "_SG",
    "_TH", "_JP", "_KR", "_VN", "_CN", "_TR", "_IN", "_PK", "_IR", "_NG", "_CM", "_PT", "_IE",
    "_FI", "_UA", "_PY", "_UY", "_HK", "_MO", "_JO", "_IQ", "_SA", "_BH",
};

const char* const kEnglishSuffix = "_EN";

const LanguageStringInfo* findRow(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    return dynamic_cast<LanguageStringInfo*>(
        service->findUniqueByProperty(LanguageStringInfo::CLAZZ, "id", id, nullptr, true));
}

// Rows with an id of 0 or less are dropped here, which makes the key overload of
// getInternationString fall back to the key text.
const LanguageStringInfo* findRow(const std::string& key)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    const auto* row = dynamic_cast<LanguageStringInfo*>(
        service->findUniqueByProperty(LanguageStringInfo::CLAZZ, "key", key, nullptr, true));
    return row && row->getId() > 0 ? row : nullptr;
}

} // namespace

LanguageService* LanguageService::s_instance = nullptr;

LanguageService* LanguageService::getInstance()
{
    if (!s_instance) {
        s_instance = new LanguageService();
        s_instance->installHostHook();
    }
    return s_instance;
}

void LanguageService::resetForTest()
{
    engine::safeRelease(s_instance);
}

LanguageService::LanguageService()
    : _localised(PropertiesService::getInstance()->getIntDataForKey("openNationlanguage") != 0)
{
}

LanguageService::~LanguageService() = default;

void LanguageService::installHostHook()
{
    // The lambda captures nothing and looks the instance up on each call, so it holds no dangling
    // pointer after resetForTest.
    JniService::getInstance()->hooks().setLanguage = [](int language) {
        LanguageService::getInstance()->setLanguage(language);
    };
}

const char* LanguageService::getLanguageSuffix(int language)
{
    switch (language) {
    case 1:
        return "_CN";
    case 5:
        return "_SP";
    case 9:
        return "_JP";
    default:
        return kEnglishSuffix;
    }
}

void LanguageService::checkLanguageImage(std::string& name) const
{
    if (!_localised || _language == 0) return;
    const std::size_t at = name.rfind(kEnglishSuffix);
    if (at == std::string::npos) return;
    // The 3 is the length of "_EN". With language 5, "title_EN.png" becomes "title_SP.png"; a code
    // without its own suffix puts "_EN" back, leaving the name as it was.
    name.replace(at, 3, getLanguageSuffix(_language));
}

std::string LanguageService::returnLanguageImage(const std::string& name) const
{
    std::string changed = name;
    checkLanguageImage(changed);
    return changed;
}

std::string LanguageService::getInternationString(const LanguageStringInfo* row) const
{
    if (!row) return std::string();
    // Texts exist here in two languages only, so codes 5 and 9 get the EN text even though their
    // images have their own suffixes.
    return _localised && _language == 1 ? row->getCN() : row->getEN();
}

std::string LanguageService::getInternationString(int id) const
{
    const LanguageStringInfo* row = findRow(id);
    if (!row) ENGINE_TRACE("no language text %d", id);
    return getInternationString(row);
}

std::string LanguageService::getInternationString(const std::string& key) const
{
    const LanguageStringInfo* row = findRow(key);
    return row ? getInternationString(row) : key;
}

int LanguageService::commentId(const std::string& text)
{
    const std::size_t open = text.rfind("/*");
    const std::size_t close = text.rfind("*/");
    if (open == std::string::npos || close == std::string::npos || close < open + 2) return -1;
    const std::string inside = text.substr(open + 2, close - open - 2);
    std::size_t first = 0;
    while (first < inside.size() && std::isspace(static_cast<unsigned char>(inside[first])))
        ++first;
    if (first == inside.size() || !std::isdigit(static_cast<unsigned char>(inside[first]))) return -1;
    return NumberText::toInt(inside);
}

void LanguageService::ccbTextCheck(engine::Label* label) const
{
    if (!_localised || !label) return;
    const int id = commentId(label->getString());
    if (id < 0) return;
    const LanguageStringInfo* row = findRow(id);
    if (!row) {
        ENGINE_TRACE("no language text %d for the label \"%s\"", id, label->getString().c_str());
        return;
    }
    // This overwrites the marker, so a later language change cannot find the id in this label
    // again.
    label->setString(getInternationString(row));
}

void LanguageService::ccbSpriteCheck(engine::Node* node) const
{
    if (!_localised || !node) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        const std::string text = returnLanguageImage(label->getString());
        if (text != label->getString()) label->setString(text);
        return;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    // A frame name takes precedence, and the texture is then left alone.
    if (!sprite->getSpriteFrameName().empty()) {
        const std::string frame = returnLanguageImage(sprite->getSpriteFrameName());
        if (frame != sprite->getSpriteFrameName()) sprite->setSpriteFrame(frame);
        return;
    }
    const std::string texture = returnLanguageImage(sprite->getTextureName());
    if (texture != sprite->getTextureName()) sprite->setTexture(texture);
}

void LanguageService::setNation(const std::string& text)
{
    for (int index = 0; index < kNationCount; ++index) {
        // Table order decides, not position in the text: "_CN_US" gives 1 for "_US", although
        // "_CN" (30) comes first.
        if (text.find(kNations[index]) != std::string::npos) {
            _nation = index;
            break;
        }
    }
    ENGINE_TRACE("nation index = %d", _nation);
}

const char* LanguageService::getNationSuffix(int index)
{
    return index >= 0 && index < kNationCount ? kNations[index] : "";
}
