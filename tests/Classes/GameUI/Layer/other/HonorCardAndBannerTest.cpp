/*
 * Drives the share card and the achievement banner through the screens fixture, checking the
 * nodes, texts and events they leave behind. The card tests seed settings, open the card, fill it
 * with initData() or press its controls by name, then read labels, child sprites or the logged
 * capture events. The banner tests choose a layout through two service singletons, or fill an open
 * banner and step frames until its timeline removes it. Settings come before initData(), because
 * the card takes its rank and score from them.
 */
#include "ProgressScreensFixture.h"

#include "Dao/AchievementDao.h"
#include "GameUI/Layer/other/ReachDialog.h"
#include "GameUI/Layer/other/Share_2Dialog.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/widgets/PngEncoder.h"

#include <filesystem>

namespace {

// Tests assign `card` themselves after open(); pictures() walks the children of that pointer, so
// it must not be called before the card is open.
class Share_2DialogTest : public testsupport::ProgressScreensFixture {
protected:
    // The sprites the saves laid over the card.
    std::vector<engine::Sprite*> pictures() const
    {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : card->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The name is searched rather than compared because a saved picture is loaded by its
            // full path, writable directory first, while kCaptureFile is the file name alone.
            if (sprite && sprite->getTextureName().find(Share_2Dialog::kCaptureFile) != std::string::npos)
                found.push_back(sprite);
        }
        return found;
    }

    Share_2Dialog* card = nullptr;
};

TEST_F(Share_2DialogTest, TheCardShowsTheModesRank)
{
    setSetting("honorLevel3", 7);
    setSetting("bestScoreMode3", 14000);
    card = open<Share_2Dialog>("Share_2Dialog");
    ASSERT_NE(card, nullptr);
    card->initData(3);
    EXPECT_EQ(text("Share_2Dialog/name_1Label"), "Veteran");
    EXPECT_EQ(text("Share_2Dialog/level_1Label"), "I");
    EXPECT_EQ(text("Share_2Dialog/scoreLabel"), "14000");
    // Rank 7 gives honor_3.png, just as rank 4 gives honor_2.png and rank 1 honor_1.png in the
    // rank pop-up's tests: a name and its icon span three ranks, and the level label tells them
    // apart.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("Share_2Dialog/levelSprite"))->getSpriteFrameName(), "honor_3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("Share_2Dialog/codeSprite"))->getSpriteFrameName(), "google.png");
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("Share_2Dialog/saveS9Sprite"))->getCapInsets(), engine::Rect::ZERO);

    // The second initData() runs on the card already open, so it also shows that a refill replaces
    // the earlier texts.
    setSetting("honorLevel3", 0);
    card->initData(3);
    EXPECT_EQ(text("Share_2Dialog/name_1Label"), "Recruit") << "a never-set rank reads as the first";
    EXPECT_TRUE(press("Share_2Dialog/closeControl"));
    EXPECT_EQ(card->getParent(), nullptr);
}

TEST_F(Share_2DialogTest, ASaveLaysTheFreshPictureSmallOverTheCard)
{
    card = open<Share_2Dialog>("Share_2Dialog");
    ASSERT_NE(card, nullptr);
    // An older picture of the same file is kept by the texture cache.
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + Share_2Dialog::kCaptureFile;
    // Four bytes for each of 16 x 16 pixels, 1024 in total. The size matters more than the
    // content: it differs from the 720 x 1280 screen, so the content size alone tells the old
    // picture from a new capture.
    const std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(engine::PngEncoder::encode(rgba, 16, 16), file));
    // Creating this sprite is what puts the old picture into the texture cache. Without it the
    // save would have no stale entry to get past, and the size check below would prove nothing.
    ASSERT_EQ(engine::Sprite::create(file)->getContentSize(), engine::Size(16, 16));

    EXPECT_TRUE(press("Share_2Dialog/onSave"));
    ASSERT_EQ(pictures().size(), 1u);
    engine::Sprite* picture = pictures()[0];
    // (360, 640) is the middle of the 720 x 1280 screen. At scale 0.25 the picture covers 180 x
    // 320 units, while getContentSize() goes on reporting the unscaled size.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(360, 640));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.25f);
    EXPECT_EQ(picture->getContentSize(), engine::Size(720, 1280)) << "the new capture, not the cached picture";
    const auto captures = eventsNamed("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(field(captures[0], "file").asString(), "MyCurScene.png");
    EXPECT_TRUE(field(captures[0], "ok").asBool());

    EXPECT_TRUE(press("Share_2Dialog/onSave"));
    EXPECT_EQ(pictures().size(), 2u) << "every save adds its picture";
}

TEST_F(Share_2DialogTest, AFailedCaptureAddsNothing)
{
    card = open<Share_2Dialog>("Share_2Dialog");
    ASSERT_NE(card, nullptr);
    // Counted after opening and before the press, so the later comparison covers children of every
    // type, not just the sprites that pictures() would find.
    const std::size_t children = card->getChildrenCount();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    // FileUtils is a shared singleton, so the path is changed just around the press. The press is
    // an EXPECT, which does not leave the test on failure, and the old path is therefore restored
    // either way.
    files->setWritablePath("");
    EXPECT_TRUE(press("Share_2Dialog/onSave"));
    files->setWritablePath(writable);
    EXPECT_EQ(card->getChildrenCount(), children);
    // A failed capture is still reported: one event, with "ok" false.
    const auto captures = eventsNamed("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(field(captures[0], "ok").asBool());
}

class ReachDialogTest : public testsupport::ProgressScreensFixture {};

struct EditionCase {
    int mobileType;
    int sdkVersion;
    const char* file;
};

TEST_F(ReachDialogTest, TheLayoutFollowsTheHostsEdition)
{
    // Both numbers must be 0 for the plain layout; the other rows show that either one being
    // nonzero, or both, selects the _X layout. The services are singletons and keep their values
    // between passes, so each pass sets both.
    for (const EditionCase& c : {EditionCase{0, 0, "ReachDialog.ccbi"}, EditionCase{1, 0, "ReachDialog_X.ccbi"},
                                 EditionCase{0, 1, "ReachDialog_X.ccbi"}, EditionCase{2, 5, "ReachDialog_X.ccbi"}}) {
        JniService::getInstance()->setMobilType(c.mobileType);
        BattleService::getInstance()->setSdkVersion(c.sdkVersion);
        EXPECT_STREQ(ReachDialog::layoutFile(), c.file) << c.mobileType << " " << c.sdkVersion;
        // Building the banner as well proves that the chosen layout really loads, not merely that
        // its name is right.
        ReachDialog* banner = ReachDialog::createInstance();
        ASSERT_NE(banner, nullptr);
    }
}

TEST_F(ReachDialogTest, ShowsTheTierLetsTouchesThroughAndGoesAtTheEndOfItsTimeline)
{
    ModelList* rows = AchievementDao::getInstance()->getUserAchievementByType(EM_ACHIEVEMENT_HEAD_SHOT_STREAK);
    ASSERT_NE(rows, nullptr);
    ReachDialog* banner = open<ReachDialog>("ReachDialog");
    ASSERT_NE(banner, nullptr);
    banner->initData(static_cast<UserAchievement*>(rows->at(0)));
    EXPECT_EQ(banner->getPatternLabel()->getString(), "Headhunter I");
    EXPECT_EQ(banner->getTargetLabel()->getString(), "Land 3 head shots in a row");
    EXPECT_EQ(banner->getTargetSprite()->getSpriteFrameName(), "achievement_7.png");
    ASSERT_NE(banner->getTouchListener(), nullptr);
    // The listener exists but does not swallow, so a touch on the banner still reaches what lies
    // beneath it.
    EXPECT_FALSE(banner->getTouchListener()->isSwallowTouches());
    engine::TimelineManager* timelines = banner->getCCBAnimationManager();
    EXPECT_EQ(timelines->getRunningSequenceName(), "tlReach");
    // The delegate link is how the end of a timeline gets back to the banner, through
    // completedAnimationSequenceNamed(), which the next step calls by hand with a different name.
    EXPECT_EQ(timelines->getDelegate(), banner);

    banner->completedAnimationSequenceNamed("tlOther");
    EXPECT_EQ(banner->getParent(), scene()) << "other ends are ignored";
    // The banner stays for 119 frames and leaves on the 120th, two seconds at 60 frames a second.
    // Splitting the run as 119 + 1 pins the exact frame.
    runFrames(119);
    EXPECT_EQ(banner->getParent(), scene());
    // Leaving the scene drops the scene's reference. This extra one keeps the banner alive for the
    // checks that follow, and the release() at the end balances it.
    banner->retain();
    runFrames(1);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(timelines->getDelegate(), nullptr) << "no delegate once it left";
    banner->release();
}

TEST_F(ReachDialogTest, ARecordWithoutATierKeepsTheLayoutsTexts)
{
    UserAchievement* record = UserAchievement::createInstance("");
    // The autorelease pool takes over the creation reference, so the test must not release the
    // record itself.
    record->autorelease();
    ReachDialog* banner = open<ReachDialog>("ReachDialog");
    ASSERT_NE(banner, nullptr);
    banner->initData(record);
    // A null record is accepted too. It follows the first call directly, so the checks below cover
    // both calls at once.
    banner->initData(nullptr);
    EXPECT_EQ(banner->getPatternLabel()->getString(), "");
    EXPECT_EQ(banner->getTargetSprite()->getSpriteFrameName(), "achievement_1.png");
}

} // namespace
