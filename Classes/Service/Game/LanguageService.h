#pragma once

#include "engine/base/Ref.h"

#include <string>

class LanguageStringInfo;

namespace engine {
class Label;
class Node;
} // namespace engine

// The player's language as the host reports it, and localisation helpers: language suffixes on
// image names, the texts of the static table "LanguageStringInfo" by id or key, layout labels
// written as "/*<id>*/", and a country index. Localisation is on when the settings file's
// "openNationlanguage" is non-zero (read when the service is made). Language codes are the
// engine's: 0 English, 1 Chinese, 5 Spanish, 9 Japanese, others.
//
// Process-wide singleton made on first use, which also fills the host bridge's language entry
// (the host's sendLocalLanguage). Engine thread only; returned texts are copies.
class LanguageService : public engine::Ref {
public:
    static constexpr int kNationCount = 49;

    static LanguageService* getInstance();
    // Drops the instance; the host bridge's language entry stays and reaches the next instance.
    static void resetForTest();

    ~LanguageService() override;
    virtual int getLanguage() const { return _language; }
    virtual void setLanguage(int language) { _language = language; }

    bool isLocalised() const { return _localised; }

    // "_CN" for 1, "_SP" for 5, "_JP" for 9, "_EN" for any other code.
    static const char* getLanguageSuffix(int language);
    // With localisation on and a language other than 0, the last "_EN" in `name` becomes the
    // language's suffix (in place); otherwise nothing changes.
    void checkLanguageImage(std::string& name) const;
    std::string returnLanguageImage(const std::string& name) const;

    // The row's CN text with localisation on and language 1, otherwise its EN text ("" for no row).
    std::string getInternationString(const LanguageStringInfo* row) const;
    // The text of the row with that id (through the row cache); "" and a log line for no row.
    std::string getInternationString(int id) const;
    // The text of the row with that key; the key itself when there is no such row (a row with an
    // id of 0 or less counts as none).
    std::string getInternationString(const std::string& key) const;
    std::string getInternationString(const char* key) const
    {
        return getInternationString(std::string(key ? key : ""));
    }

    // With localisation on: a label whose text holds "/*<id>*/" shows the text of row <id> (the
    // number between the last "/*" and the last "*/"; a "*/" before the last "/*" is plain text).
    // `label` is borrowed.
    void ccbTextCheck(engine::Label* label) const;
    // With localisation on: the image name the node shows (a sprite's frame name, else its
    // texture; a label's text) goes through checkLanguageImage and is shown again when it changed.
    // `node` is borrowed.
    void ccbSpriteCheck(engine::Node* node) const;

    // The nation index becomes the first index whose suffix occurs in `text`; unchanged when none
    // does. Logs "nation index = %d" either way.
    void setNation(const std::string& text);
    int getNation() const { return _nation; }
    // The country suffix of an index ("" out of range).
    static const char* getNationSuffix(int index);
    std::string getSymbol() const { return ""; }

    // The id written in a layout text as "/*<id>*/", or -1 when the text holds no such comment.
    static int commentId(const std::string& text);

private:
    LanguageService();
    void installHostHook();

    static LanguageService* s_instance;

    int _language = 0;
    int _nation = 0;
    bool _localised = false;
};
