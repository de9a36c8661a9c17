#include "GameUI/Layer/other/PlaceholderDialog.h"

PlaceholderDialog* PlaceholderDialog::create(const std::string& screenName)
{
    auto* dialog = new PlaceholderDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->setName(screenName);
    dialog->autorelease();
    return dialog;
}
