#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class EditBoxDelegate;
class Scale9Sprite;

// A text input box, headless: there is no keyboard. The game sets and reads the text; hosts and
// tests act as the player through beginEditing / typeText / endEditing (or enterText for the
// whole sequence), which call the delegate as a real keyboard would.
//
// The text never holds more than the maximum length in characters (UTF-8); a longer text is cut.
// getDisplayedText is what the box shows: the placeholder while the text is empty, stars for a
// password, else the text.
class EditBox : public Node {
public:
    enum class InputMode { ANY = 0, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD = 0, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT = 0, DONE, SEND, SEARCH, GO };

    // Autoreleased; the background (may be null) is added as the first child and sized to the box.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text) { _placeholder = text; }
    const std::string& getPlaceHolder() const { return _placeholder; }
    // 0 or less: no limit (the default).
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }

    void setFontName(const std::string& font) { _fontName = font; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size) { _fontSize = size; }
    int getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color) { _fontColor = color; }
    const Color3B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontName(const std::string& font) { _placeholderFontName = font; }
    const std::string& getPlaceholderFontName() const { return _placeholderFontName; }
    void setPlaceholderFontSize(int size) { _placeholderFontSize = size; }
    int getPlaceholderFontSize() const { return _placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { _placeholderFontColor = color; }
    const Color3B& getPlaceholderFontColor() const { return _placeholderFontColor; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag) { _inputFlag = flag; }
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not owned; must outlive the box or be cleared.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }
    // Not retained for the caller; may be null.
    Scale9Sprite* getBackground() const { return _background; }

    std::string getDisplayedText() const;

    // --- the player, as hosts and tests drive it ---
    // Opens editing (the delegate's begin); nothing when already editing.
    void beginEditing();
    // Replaces the text as typed (cut to the maximum length), opening editing when needed; the
    // delegate is told the new text.
    void typeText(const std::string& text);
    // Closes editing: the delegate's end, then its return when the return key closed it.
    void endEditing(bool returnKey = true);
    bool isEditing() const { return _editing; }
    // beginEditing, typeText, endEditing(true).
    void enterText(const std::string& text);

protected:
    EditBox() = default;
    std::string limited(const std::string& text) const;

    std::string _text;
    std::string _placeholder;
    int _maxLength = 0;
    std::string _fontName;
    int _fontSize = 20;
    Color3B _fontColor = Color3B::WHITE;
    std::string _placeholderFontName;
    int _placeholderFontSize = 20;
    Color3B _placeholderFontColor = Color3B(127, 127, 127);
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    Scale9Sprite* _background = nullptr; // a child
    bool _editing = false;
};

} // namespace engine
