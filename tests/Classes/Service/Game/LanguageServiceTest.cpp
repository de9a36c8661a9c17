// The language service: image suffixes, texts by id and key, layout comments and the nation index.

#include "Classes/Dao/DaoFixture.h"

#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/LanguageService.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace {

class LanguageServiceTest : public testsupport::DaoFixture {
protected:
    // A settings file with the localisation switch, then a fresh service speaking `language`.
    LanguageService* serviceWith(bool localised, int language)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the services are reset and fetched again. Tests work with the returned
        // pointer and take a new one after each further call, since every call resets the service.
        std::ofstream(assetRoot() + "property_game.properties")
            << "# test settings\nopenNationlanguage=" << (localised ? 1 : 0) << "\n";
        PropertiesService::resetForTest();
        LanguageService::resetForTest();
        LanguageService* language_ = LanguageService::getInstance();
        language_->setLanguage(language);
        return language_;
    }
};

// One name with the switch and language it is looked up under; `expected` holds for both the
// returning and the in-place lookup.
struct ImageCase {
    bool localised;
    int language;
    const char* name;
    const char* expected;
};

// gtest finds this by argument lookup and uses it to describe a failing case in words instead of
// raw bytes.
void PrintTo(const ImageCase& c, std::ostream* out)
{
    *out << (c.localised ? "on" : "off") << " language " << c.language << " " << c.name;
}

// WithParamInterface adds the parameter alone, because the fixture already brings the gtest base
// class.
class LanguageImageTest : public LanguageServiceTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(LanguageImageTest, TheLastEnglishSuffixTakesTheLanguage)
{
    const ImageCase& c = GetParam();
    LanguageService* language = serviceWith(c.localised, c.language);
    EXPECT_EQ(language->returnLanguageImage(c.name), c.expected);
    std::string inPlace = c.name;
    language->checkLanguageImage(inPlace);
    EXPECT_EQ(inPlace, c.expected);
}

// With the switch on, language 1 gives _CN, 5 gives _SP and 9 gives _JP, while 0 and 2 keep _EN.
// In "a_EN/b_EN.png" only the last suffix changes, so the folder keeps its name. The rest cover a
// name without an extension, one without a suffix, and the switch turned off.
INSTANTIATE_TEST_SUITE_P(
    Images, LanguageImageTest,
    ::testing::Values(ImageCase{true, 9, "btn_EN.png", "btn_JP.png"}, ImageCase{true, 0, "btn_EN.png", "btn_EN.png"},
                      ImageCase{true, 2, "btn_EN.png", "btn_EN.png"},
                      ImageCase{true, 1, "a_EN/b_EN.png", "a_EN/b_CN.png"}, ImageCase{true, 5, "title_EN", "title_SP"},
                      ImageCase{true, 9, "plain.png", "plain.png"}, ImageCase{false, 9, "btn_EN.png", "btn_EN.png"}));

TEST_F(LanguageServiceTest, StartsInEnglishAtNationZeroWithTheSwitchOfTheSettingsFile)
{
    LanguageService* language = serviceWith(true, 0);
    EXPECT_TRUE(language->isLocalised());
    EXPECT_EQ(language->getLanguage(), 0);
    EXPECT_EQ(language->getNation(), 0);
    EXPECT_EQ(language->getSymbol(), "");
    EXPECT_FALSE(serviceWith(false, 0)->isLocalised());
}

// The two lookups fail differently: an unknown key comes back as its own text, an unknown id gives
// an empty string and a log line. Language 9 changes image names but still reads the English
// texts.
TEST_F(LanguageServiceTest, TextsByIdAndKey)
{
    LanguageService* language = serviceWith(true, 0);
    EXPECT_EQ(language->getInternationString(1), "Start");
    EXPECT_EQ(language->getInternationString("gold"), "Gold");
    EXPECT_EQ(language->getInternationString("noSuchKey"), "noSuchKey");
    engine::LogCapture log;
    EXPECT_EQ(language->getInternationString(99), "");
    EXPECT_TRUE(log.contains("no language text 99"));

    language->setLanguage(1); // Chinese with the switch on
    EXPECT_EQ(language->getInternationString(2), "jixu");
    language->setLanguage(9); // only Chinese has its own column in use
    EXPECT_EQ(language->getInternationString(2), "Continue");
    EXPECT_EQ(serviceWith(false, 1)->getInternationString(2), "Continue");
}

struct CommentCase {
    const char* text;
    int id;
};

// The quotes keep the empty text visible in the output.
void PrintTo(const CommentCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class LanguageCommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(LanguageCommentTest, TheIdBetweenTheLastCommentMarks)
{
    EXPECT_EQ(LanguageService::commentId(GetParam().text), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Texts, LanguageCommentTest,
                         ::testing::Values(CommentCase{"/*123*/", 123}, CommentCase{"Title /*3*/", 3},
                                           CommentCase{"/*1*/ and /*2*/", 2}, CommentCase{"/* 7 */", 7},
                                           CommentCase{"*/ 2 /*", -1}, CommentCase{"/*/", -1},
                                           CommentCase{"/*abc*/", -1}, CommentCase{"no comment", -1},
                                           CommentCase{"/*12", -1}, CommentCase{"", -1}));

// The label is replaced only when its comment leads to an existing text; the other calls must
// leave the string exactly as it was, marks included.
TEST_F(LanguageServiceTest, ALayoutLabelShowsTheTextOfItsComment)
{
    LanguageService* language = serviceWith(true, 0);
    engine::Label* label = engine::Label::create();
    label->setString("/*2*/");
    language->ccbTextCheck(label);
    EXPECT_EQ(label->getString(), "Continue");

    label->setString("*/ 2 /*"); // the closing mark before the opening one is plain text
    language->ccbTextCheck(label);
    EXPECT_EQ(label->getString(), "*/ 2 /*");

    label->setString("/*77*/"); // no such row: the label keeps its text
    language->ccbTextCheck(label);
    EXPECT_EQ(label->getString(), "/*77*/");

    // A null label has to be accepted; reaching the next line is the whole check.
    language->ccbTextCheck(nullptr);
    label->setString("/*2*/");
    serviceWith(false, 0)->ccbTextCheck(label);
    EXPECT_EQ(label->getString(), "/*2*/");
}

// The same call treats the two node kinds differently: a sprite gets a new texture, a label has
// the image name in its string rewritten.
TEST_F(LanguageServiceTest, ANodeShowsTheImageOfTheLanguage)
{
    LanguageService* language = serviceWith(true, 9);
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTexture("ui/btn_EN.png");
    language->ccbSpriteCheck(sprite);
    EXPECT_EQ(sprite->getTextureName(), "ui/btn_JP.png");

    engine::Label* label = engine::Label::create();
    label->setString("title_EN.png");
    language->ccbSpriteCheck(label);
    EXPECT_EQ(label->getString(), "title_JP.png");

    sprite->setTexture("ui/btn_EN.png");
    serviceWith(false, 9)->ccbSpriteCheck(sprite);
    EXPECT_EQ(sprite->getTextureName(), "ui/btn_EN.png");
}

// A text without a known suffix leaves the index alone, so it is still 1 after "nothing here". The
// suffix may stand anywhere from the start of the text on, as "_BH" shows, and index 49 gives an
// empty string instead of null.
TEST_F(LanguageServiceTest, TheNationIsTheFirstSuffixFoundInTheText)
{
    LanguageService* language = serviceWith(true, 0);
    engine::LogCapture log;
    language->setNation("en_US");
    EXPECT_EQ(language->getNation(), 1);
    EXPECT_TRUE(log.contains("nation index = 1"));
    language->setNation("nothing here");
    EXPECT_EQ(language->getNation(), 1);
    language->setNation("ja_JP");
    EXPECT_EQ(language->getNation(), 27);
    language->setNation("_BH");
    EXPECT_EQ(language->getNation(), 48);
    EXPECT_STREQ(LanguageService::getNationSuffix(48), "_BH");
    EXPECT_STREQ(LanguageService::getNationSuffix(49), "");
}

// No frame is run between the native call and the checks, so the language must have reached the
// service by the time the call returns. The pointer taken beforehand sees the change too.
TEST_F(LanguageServiceTest, TheHostSetsTheLanguage)
{
    LanguageService* language = serviceWith(true, 0);
    JniService::getInstance()->nativeSendLocalLanguage(9);
    EXPECT_EQ(language->getLanguage(), 9);
    EXPECT_EQ(language->returnLanguageImage("btn_EN.png"), "btn_JP.png");
}

} // namespace
