/*
 * Holds the text of an input box and plays the keyboard's part towards its delegate. Text from the
 * game or the player passes through limited before it is stored, but only typeText reports a
 * change. The _editing flag pairs each begin call with one end call, and the box retains itself
 * around delegate calls because a hook may drop the last other reference.
 */
#include "engine/widgets/EditBox.h"

#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/FontMetrics.h"
#include "engine/widgets/Scale9Sprite.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    box->autorelease();
    box->_anchorPoint = Vec2::ANCHOR_MIDDLE;
    box->setContentSize(size);
    if (background) {
        box->_background = background;
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
        box->addChild(background);
    }
    return box;
}

EditBox::~EditBox() = default;

void EditBox::setText(const std::string& text) { _text = limited(text); }

// A lower limit cuts the stored text at once; raising it later does not bring the cut part back.
void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    _text = limited(_text);
}

// Counts whole characters, not bytes, so a cut never splits a sequence: "héllo" limited to 2
// becomes "hé", which is three bytes.
std::string EditBox::limited(const std::string& text) const
{
    if (_maxLength <= 0) return text;
    const std::vector<std::string> characters = FontMetrics::splitCharacters(text);
    if (characters.size() <= static_cast<size_t>(_maxLength)) return text;
    std::string cut;
    for (int i = 0; i < _maxLength; ++i) cut += characters[static_cast<size_t>(i)];
    return cut;
}

std::string EditBox::getDisplayedText() const
{
    // Tested before the password flag, so a placeholder is shown unmasked.
    if (_text.empty()) return _placeholder;
    if (_inputFlag == InputFlag::PASSWORD) return std::string(FontMetrics::splitCharacters(_text).size(), '*');
    return _text;
}

void EditBox::beginEditing()
{
    if (_editing) return;
    _editing = true;
    // The delegate may remove the box; keep it alive for the call.
    retain();
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    release();
}

void EditBox::typeText(const std::string& text)
{
    // beginEditing drops its own reference before it returns, so this one must span the writes
    // that follow.
    retain();
    beginEditing();
    _text = limited(text);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    release();
}

void EditBox::endEditing(bool returnKey)
{
    if (!_editing) return;
    // Cleared before the hooks run, so a hook that calls endEditing again returns at once.
    _editing = false;
    retain();
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // The delegate is tested again because the end hook may have cleared it.
    if (_delegate && returnKey) _delegate->editBoxReturn(this);
    release();
}

void EditBox::enterText(const std::string& text)
{
    retain();
    beginEditing();
    typeText(text);
    endEditing(true);
    release();
}

} // namespace engine
