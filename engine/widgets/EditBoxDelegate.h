#pragma once

#include <string>

namespace engine {

class EditBox;

// Told what the player does with an edit box. Every hook does nothing by default.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    // The return key ended the editing.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

} // namespace engine
