// Player settings, info texts and tuning values, and the remembered remote configuration.

#include "DaoFixture.h"

#include "AppDelegate.h"
#include "Dao/DictionaryDao.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/LanguageService.h"
#include "Service/Game/SoundService.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using testsupport::SettingEvent;

// The host answers a call by method name and signature, so both must match what DictionaryDao asks
// for. The signature is a JNI descriptor: two strings in, one string out.
const char* const kRemoteMethod = "findTeaABTestStringValue";
const char* const kRemoteSignature = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// Adds shortcuts that look up one key of the player's settings table in the file itself, to
// compare with what the DAO reports from memory.
class DictionaryDaoTest : public testsupport::DaoFixture {
protected:
    static DictionaryDao* dao() { return DictionaryDao::getInstance(); }
    DataBaseService* database() { return service(); }

    // Closes the service through storedInt, so a deferred write that was not committed is gone
    // before the rows are counted.
    long long rowCount(const std::string& key)
    {
        return storedInt("SELECT COUNT(*) FROM \"NavicatDictionary\" WHERE \"key\" = '" + key + "'");
    }
    std::string storedValue(const std::string& key)
    {
        return storedText("SELECT \"value\" FROM \"NavicatDictionary\" WHERE \"key\" = '" + key + "'");
    }
};

TEST_F(DictionaryDaoTest, ReadingAKeyWithoutARowCreatesItAtOnce)
{
    // Each form of read creates its own default row: "0" for the int and the float, an empty text
    // for the string.
    EXPECT_EQ(dao()->findIntValue("neverWrittenCount"), 0);
    EXPECT_FLOAT_EQ(dao()->findFloatValue("neverWrittenRate"), 0.0f);
    EXPECT_EQ(dao()->findStringValue("neverWrittenStamp"), "");
    EXPECT_EQ(dao()->findIntValue("neverWrittenCount"), 0); // a second read adds no second row
    EXPECT_TRUE(settings.empty()) << "creating a default is not a settings write";

    // Written at once: they survive a restart without a commit.
    restartProcess();
    EXPECT_EQ(storedValue("neverWrittenCount"), "0");
    // The default of a float is the plain "0", not the six decimals that a written float gets.
    EXPECT_EQ(storedValue("neverWrittenRate"), "0");
    EXPECT_EQ(storedValue("neverWrittenStamp"), "");
    // An empty value alone would not prove that the row exists, so the row is counted too.
    EXPECT_EQ(storedInt("SELECT COUNT(*) FROM \"NavicatDictionary\" WHERE \"key\" = 'neverWrittenStamp'"), 1);
    EXPECT_EQ(rowCount("neverWrittenCount"), 1);
}

TEST_F(DictionaryDaoTest, ShippedSettingsReadAsStored)
{
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 200);
    EXPECT_EQ(dao()->findIntValue("usedRole"), 10001);
    EXPECT_EQ(dao()->findStringValue("SignIn"), "");
    // Values are kept as text, so a number such as the level can be read in either form.
    EXPECT_EQ(dao()->findStringValue("gameLevel"), "1");
}

TEST_F(DictionaryDaoTest, DeferredWriteIsReadBeforeTheCommitAndLostWithoutIt)
{
    // A deferred write succeeds as soon as it is queued, and reads see the queued value in both
    // forms.
    EXPECT_TRUE(dao()->setValue(5, "moneyNum", false));
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 5);
    EXPECT_EQ(dao()->findStringValue("moneyNum"), "5");

    // The restart drops the queue, which brings back the shipped 200.
    restartProcess(); // no commit
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 200);
}

TEST_F(DictionaryDaoTest, TheLatestOfTwoDeferredWritesIsCommitted)
{
    dao()->setValue(5, "moneyNum", false);
    // The second write replaces the first while both wait for the commit, so 7 is stored and the
    // key keeps its single row.
    dao()->setValue(7, "moneyNum", false);
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 7);
    ASSERT_TRUE(database()->commit());

    restartProcess();
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 7);
    EXPECT_EQ(rowCount("moneyNum"), 1);
}

TEST_F(DictionaryDaoTest, ImmediateWriteSurvivesARestartWithoutCommit)
{
    // The last argument asks for the write to reach the file at once; the restart below would lose
    // a deferred one.
    EXPECT_TRUE(dao()->setValue(12, "gameLevel", true));
    EXPECT_EQ(dao()->findIntValue("gameLevel"), 12);
    restartProcess();
    EXPECT_EQ(dao()->findIntValue("gameLevel"), 12);
}

TEST_F(DictionaryDaoTest, AnImmediateWriteAfterADeferredOneIsNotUndoneByTheCommit)
{
    dao()->setValue(5, "moneyNum", false);
    // The queue still knows the key from the deferred 5 when 9 is written. The commit must not put
    // the 5 back over it.
    dao()->setValue(9, "moneyNum", true);
    ASSERT_TRUE(database()->commit());
    restartProcess();
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 9);
}

TEST_F(DictionaryDaoTest, DeferredNewKeyIsReadBeforeTheCommitAndStoredOnce)
{
    // The key has no row yet, so this write waits as an insertion. A read that missed it would
    // create a default "0" row, and the commit would then add a second one.
    EXPECT_TRUE(dao()->setValue(3, "brandNewCounter", false));
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 3); // read before the commit, no "0" row made
    // Changes the value of the waiting insertion from 3 to 4; the commit still inserts one row.
    dao()->setValue(4, "brandNewCounter", false);
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 4);
    ASSERT_TRUE(database()->commit());
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 4);
    // After the commit the same call has to update the stored row and not insert again, which the
    // final count of 1 confirms.
    dao()->setValue(6, "brandNewCounter", false); // now an ordinary stored row
    ASSERT_TRUE(database()->commit());

    restartProcess();
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 6);
    EXPECT_EQ(rowCount("brandNewCounter"), 1);
}

TEST_F(DictionaryDaoTest, DeferredNewKeyIsLostWithoutACommit)
{
    dao()->setValue(3, "brandNewCounter", false);
    // Counting closes the service without a commit, so the queued insertion never reaches the
    // file.
    EXPECT_EQ(rowCount("brandNewCounter"), 0);
}

TEST_F(DictionaryDaoTest, ImmediateWriteOfADeferredNewKeyLeavesOneRow)
{
    dao()->setValue(3, "brandNewCounter", false);
    // The row has to be inserted now, while the insertion of 3 is still waiting. From here on the
    // key counts as stored, so the 8 below updates that row.
    EXPECT_TRUE(dao()->setValue(4, "brandNewCounter", true));
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 4);
    dao()->setValue(8, "brandNewCounter", true);
    ASSERT_TRUE(database()->commit()); // the earlier deferred insertion must not add a row

    restartProcess();
    EXPECT_EQ(dao()->findIntValue("brandNewCounter"), 8);
    EXPECT_EQ(rowCount("brandNewCounter"), 1);
}

TEST_F(DictionaryDaoTest, ImmediateWriteOfADeferredNewKeySurvivesWithoutCommit)
{
    dao()->setValue(3, "brandNewCounter", false);
    dao()->setValue(4, "brandNewCounter", true);
    // No commit comes before this read, so the 4 can only have come from the immediate write.
    EXPECT_EQ(storedValue("brandNewCounter"), "4");
    EXPECT_EQ(rowCount("brandNewCounter"), 1);
}

TEST_F(DictionaryDaoTest, FailedImmediateWriteKeepsTheOldValue)
{
    // The trigger aborts an update only when the new value is '666', so one write can be made to
    // fail while others to the same row go through. It is added before the service first opens the
    // file.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "CREATE TRIGGER refuse_bad BEFORE UPDATE ON \"NavicatDictionary\" WHEN NEW.\"value\" = '666'"
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    engine::LogCapture log;
    EXPECT_FALSE(dao()->setValue(666, "moneyNum", true));
    // The refused value must not stay in memory either: the read gives the shipped 200 and not
    // 666.
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 200);
    EXPECT_TRUE(log.contains("moneyNum keeps its value"));
    EXPECT_TRUE(settings.empty()) << "a failed write is not reported as written";

    // Shows that the failure leaves nothing behind that blocks the row: 300 is accepted and found
    // in the file.
    EXPECT_TRUE(dao()->setValue(300, "moneyNum", true)); // the row still takes ordinary writes
    EXPECT_EQ(storedValue("moneyNum"), "300");
}

// A stored text with the number that each numeric read should make of it.
struct TextRead {
    const char* stored;
    int asInt;
    float asFloat;
};

// GoogleTest finds this function by its name and uses it to show the parameter in test output, in
// place of the raw bytes of the struct.
void PrintTo(const TextRead& read, std::ostream* out)
{
    *out << '"' << read.stored << '"';
}

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second test base class.
class DictionaryDaoTextTest : public DictionaryDaoTest, public ::testing::WithParamInterface<TextRead> {};

TEST_P(DictionaryDaoTextTest, StoredTextReadsByTheCRules)
{
    const TextRead& read = GetParam();
    // Each parameter runs in a fixture of its own, so "probe" is a new key every time.
    ASSERT_TRUE(dao()->setValue(read.stored, "probe", true));
    EXPECT_EQ(dao()->findStringValue("probe"), read.stored);
    EXPECT_EQ(dao()->findIntValue("probe"), read.asInt);
    EXPECT_FLOAT_EQ(dao()->findFloatValue("probe"), read.asFloat);
}

// Reading stops at the first character that does not fit: "2.5x" gives 2 as an int, ending at the
// point, and 2.5 as a float, ending at the x. Text without a leading number gives 0. "99999999999"
// is too large for an int and is held at 2147483647, while the float takes it as about 1e11.
INSTANTIATE_TEST_SUITE_P(Texts, DictionaryDaoTextTest,
                         ::testing::Values(TextRead{"12abc", 12, 12.0f}, TextRead{"", 0, 0.0f},
                                           TextRead{"abc", 0, 0.0f}, TextRead{"-3", -3, -3.0f},
                                           TextRead{"2.5x", 2, 2.5f}, TextRead{"99999999999", 2147483647, 1e11f}));

TEST_F(DictionaryDaoTest, EachValueFormIsStoredAsItsText)
{
    // The writes are immediate because the first storedValue below closes the service, which would
    // lose deferred ones.
    dao()->setValue(2.5f, "floatForm", true);
    // Too large for 32 bits, so this shows that the long form is not cut down to an int on its way
    // to text.
    dao()->setValue(1234567890123LL, "longForm", true);
    dao()->setValue(-42, "intForm", true);
    dao()->setValue(std::string("2019/1/1"), "textForm", true);
    EXPECT_EQ(storedValue("floatForm"), "2.500000");
    EXPECT_EQ(storedValue("longForm"), "1234567890123");
    EXPECT_EQ(storedValue("intForm"), "-42");
    EXPECT_EQ(storedValue("textForm"), "2019/1/1");
}

TEST_F(DictionaryDaoTest, EverySuccessfulWriteIsReportedToTheHostStream)
{
    dao()->setValue(250, "moneyNum", true);
    // Deferred writes are reported when they are made: this test never commits, yet all three
    // events arrive, in the order of the calls.
    dao()->setValue(3, "worldExp", false);
    // A key without a row is reported in the same way as an existing one.
    dao()->setValue("x", "brandNewStamp", false);
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].key, "moneyNum");
    EXPECT_EQ(settings[0].value, "250");
    EXPECT_TRUE(settings[0].immediate);
    EXPECT_EQ(settings[1].key, "worldExp");
    EXPECT_EQ(settings[1].value, "3");
    EXPECT_FALSE(settings[1].immediate);
    EXPECT_EQ(settings[2].key, "brandNewStamp");
    EXPECT_FALSE(settings[2].immediate);
}

TEST_F(DictionaryDaoTest, InfoTextsAndTuningValues)
{
    // Info rows have a text column and a value column. This read gives the text, while the int
    // read takes the value, so "videoFail" has a sentence here and 0 at the end of the test.
    EXPECT_EQ(dao()->findInfoStringValue("videoFail"), "The video could not be played. Please try again later.");
    // Gives the value as it is stored, "60", which the int read below turns into 60.
    EXPECT_EQ(dao()->findInfoStringValueSql("sawMaxSpeed"), "60");
    EXPECT_EQ(dao()->findInfoIntValue("balloonLimitTime"), 60);
    EXPECT_EQ(dao()->findInfoIntValue("sawMaxSpeed"), 60);
    EXPECT_FLOAT_EQ(dao()->findInfoFloatValue("sawAccSpeed"), 1.2f);
    EXPECT_EQ(dao()->findInfoIntValue("videoFail"), 0); // a text has no tuning value
}

TEST_F(DictionaryDaoTest, AMissingInfoKeyReadsEmptyAndCreatesNothing)
{
    // Unlike the player's settings, a missing info key gets no default row from being read.
    EXPECT_EQ(dao()->findInfoStringValue("noSuchInfo"), "");
    EXPECT_EQ(dao()->findInfoStringValueSql("noSuchInfo"), "");
    EXPECT_EQ(dao()->findInfoIntValue("noSuchInfo"), 0);
    EXPECT_FLOAT_EQ(dao()->findInfoFloatValue("noSuchInfo"), 0.0f);
    // Everything is closed before the two files are opened directly below.
    resetDaos();
    closeService();
    const std::string info = writablePath(DataBaseService::kInfoDataBase);
    EXPECT_EQ(
        testsupport::queryInt(info, "SELECT COUNT(*) FROM \"NavicatDictionaryInfo\" WHERE \"key\" = 'noSuchInfo'"), 0);
    // The player's table is checked as well, since that is where a missing key would normally get
    // a default row.
    EXPECT_EQ(testsupport::queryInt(writablePath(DataBaseService::kPlayerDataBase),
                                    "SELECT COUNT(*) FROM \"NavicatDictionary\" WHERE \"key\" = 'noSuchInfo'"),
              0);
}

TEST_F(DictionaryDaoTest, StaticRowsWithAnIdOfZeroOrLessReadAsMissing)
{
    // Puts rows with the ids 1, 0 and -3 into both static tables, replacing the shipped row 1.
    // They differ only in id and content, so row 1 is the control that shows the inserted rows can
    // be read at all.
    changePackaged(DataBaseService::kInfoDataBase,
                   "DELETE FROM NavicatDictionaryInfo WHERE id = 1;"
                   "INSERT INTO NavicatDictionaryInfo (id, des, value, key) VALUES"
                   " (1, 'one', '11', 'row1'), (0, 'zero', '10', 'row0'), (-3, 'minus', '13', 'row-3');"
                   "DELETE FROM LanguageStringInfo WHERE id = 1;"
                   "INSERT INTO LanguageStringInfo (id, key, EN) VALUES"
                   " (1, 'row1', 'One'), (0, 'row0', 'Zero'), (-3, 'row-3', 'Minus');");
    // The expected results for one key: infoText comes from the des column, infoValue from value,
    // and languageText from EN.
    struct Case {
        const char* key;
        const char* infoText;
        int infoValue;
        const char* languageText;
    };
    // A skipped info row reads as an empty text and 0. A skipped language row gives back the key
    // itself, so "row0" is expected and not "Zero".
    const Case cases[] = {
        {"row1", "one", 11, "One"},
        {"row0", "", 0, "row0"},
        {"row-3", "", 0, "row-3"},
    };
    LanguageService* language = LanguageService::getInstance();
    for (const Case& c : cases) {
        EXPECT_EQ(dao()->findInfoStringValue(c.key), c.infoText) << c.key;
        EXPECT_EQ(dao()->findInfoIntValue(c.key), c.infoValue) << c.key;
        EXPECT_EQ(language->getInternationString(c.key), c.languageText) << c.key;
    }
}

TEST_F(DictionaryDaoTest, RemoteConfigurationIsAskedOnceAndAgainWhileEmpty)
{
    int asked = 0;
    // The first two answers are empty and the third is "B". The counter shows which reads reached
    // the host: the fourth finds "B" remembered and leaves it at 3.
    host.supply(kRemoteMethod, kRemoteSignature, [&asked](const platform::HostCall& call) {
        ++asked;
        EXPECT_EQ(call.arguments.at(0).asString(), "flag120");
        EXPECT_EQ(call.arguments.at(1).asString(), "A");
        return platform::HostResult::answered(platform::HostValue::ofString(asked < 3 ? "" : "B"));
    });
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag120", "A"), "");
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag120", "A"), "");
    EXPECT_EQ(asked, 2); // an empty answer is asked again
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag120", "A"), "B");
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag120", "A"), "B");
    EXPECT_EQ(asked, 3); // a real answer is kept
}

TEST_F(DictionaryDaoTest, RemoteConfigurationWithoutTheHostMethodReadsEmptyEveryTime)
{
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag121", "A"), "");
    EXPECT_EQ(dao()->findRemoteConfigStringValue("flag121", "A"), "");
    // Nothing was supplied for the method, but the host still records each call, so a count of 2
    // proves that the empty result was not kept.
    EXPECT_EQ(host.callsTo(kRemoteMethod).size(), 2u);
    // The default of 7 is only passed on to the host. The empty answer is read as a number, which
    // gives 0 and not 7.
    EXPECT_EQ(dao()->findRemoteConfigIntValue("flag121", 7), 0);
}

TEST_F(DictionaryDaoTest, RemoteConfigurationIntValueReadsTheTextAndPassesTheDefaultAsText)
{
    // The host echoes its second argument, so the default makes the whole trip: 7 goes out as "7",
    // comes back as text and is read as 7.
    host.supply(kRemoteMethod, kRemoteSignature, [](const platform::HostCall& call) {
        return platform::HostResult::answered(platform::HostValue::ofString(call.arguments.at(1).asString()));
    });
    engine::LogCapture log;
    EXPECT_EQ(dao()->findRemoteConfigIntValue("abLevel", 7), 7);
    EXPECT_TRUE(log.contains("findRemoteConfigIntValue"));
    EXPECT_EQ(host.callsTo(kRemoteMethod).at(0).arguments.at(1).asString(), "7");
}

TEST_F(DictionaryDaoTest, ServiceHooksReadAndStoreTheSoundSwitchesAndTheLevel)
{
    // Both values are stored before the hooks and the sound service come up, because the service
    // reads its switches through the hooks when it is first created.
    dao()->setValue(0, "EffectMute", true);
    dao()->setValue(9, "gameLevel", true);
    DictionaryDao::installServiceHooks();
    SoundService::getInstance();
    EXPECT_TRUE(SoundService::mute);        // "SoundMute" ships as 1
    EXPECT_FALSE(SoundService::effectMute); // written as 0 above

    JniService* bridge = JniService::getInstance();
    // Drops the events of the two setValue calls above, so the counts below cover only the host's
    // calls.
    settings.clear();
    // The first argument is the new state of the switches and the second says whether to store it.
    bridge->nativeSetSound(true, true); // the host's persistent switch stores both settings at once
    EXPECT_TRUE(SoundService::effectMute);
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].key, "SoundMute");
    EXPECT_EQ(settings[1].key, "EffectMute");
    EXPECT_TRUE(settings[1].immediate);
    bridge->nativeSetSound(false, false); // only the volume: nothing stored
    EXPECT_EQ(settings.size(), 2u);

    // The network check passes at level 8 or below: at level 9 it asks the host, which says no.
    host.supplyResult("checkNetWorkConnected", "()Z", platform::HostValue::ofBool(false));
    EXPECT_FALSE(bridge->checkNetWorkConnected());
    // The host still answers no, so a pass at level 8 shows that it was not asked and that the
    // level is read anew for each check.
    dao()->setValue(8, "gameLevel", true);
    EXPECT_TRUE(bridge->checkNetWorkConnected());

    bridge->nativeSetSound(false, true);
    // Read from the file without a commit: the stored call wrote its 0 over the earlier 1 at once.
    EXPECT_EQ(storedValue("EffectMute"), "0");
}

TEST_F(DictionaryDaoTest, TheGameConnectsTheSettingsAndTheLanguageToTheHostAtLaunch)
{
    const AppLifecycleServices services = AppLifecycleServices::gameDefaults();
    ASSERT_TRUE(services.connectServices);
    // Runs the connection step that the game uses at launch, in place of the single
    // installServiceHooks call of the test above.
    services.connectServices();
    JniServiceHooks& hooks = JniService::getInstance()->hooks();
    ASSERT_TRUE(hooks.gameLevel);
    // The hook reads the level through DictionaryDao, so it gives the value from the sample
    // database.
    EXPECT_EQ(hooks.gameLevel(), 1); // the shipped "gameLevel"
    // The host's language number reaches LanguageService through a hook, which shows that the
    // language was connected too.
    JniService::getInstance()->nativeSendLocalLanguage(5);
    EXPECT_EQ(LanguageService::getInstance()->getLanguage(), 5);
    // The sound's entries are there before any sound plays, so an early host call is not lost.
    EXPECT_TRUE(hooks.setSoundSwitches && hooks.resumeSound && hooks.pauseSound && hooks.isMusicSwitchOn);
    SoundService::getInstance();
    EXPECT_TRUE(SoundService::mute); // read through the settings: "SoundMute" ships as 1
    // A rewarded video gives the battle its 25 s.
    ASSERT_TRUE(hooks.setTimeCount);
    JniService::getInstance()->showAD(4, "HuDun", {}, {});
    EXPECT_FLOAT_EQ(BattleService::getInstance()->getTimeCount(), 25.0f);
    // The fixture does not reset BattleService, so the test does it here to keep the 25 s from
    // reaching later tests.
    BattleService::resetForTest();
}

} // namespace
