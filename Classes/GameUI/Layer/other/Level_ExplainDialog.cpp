/*
 * Turns a game mode into seven score-range texts and puts them on the dialog's labels. The ranges
 * come from two fixed tables of bounds, from which bandText() builds one text at a time.
 * ccbMembers() binds the labels by name, while scoreFields() lists the same labels in band order,
 * so initData() and getScoreLabel() can reach them by index. initData() has to follow
 * createInstance(), since it writes to labels that the layout must have bound.
 */
#include "GameUI/Layer/other/Level_ExplainDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace {

// The lower bound of each band minus one, per mode; the last band has no upper bound.
using Bounds = std::array<int, Level_ExplainDialog::kBands>;
// An entry is also the upper bound of the band before it, so changing one number moves two labels.
// The values must rise, and the leading -1 makes the first band start at 0.
const Bounds kStageBounds = {-1, 7999, 19999, 39999, 79999, 199999, 499999};
const Bounds kOtherBounds = {-1, 4999, 9999, 19999, 29999, 49999, 79999};

std::string bandText(const Bounds& bounds, std::size_t band)
{
    char text[40];
    // For mode 1, band index 1 gives "8000~19999", from 7999 + 1 and the next entry. Index 6 has
    // no next entry and gives "500000~".
    if (band + 1 < bounds.size()) {
        std::snprintf(text, sizeof(text), "%d~%d", bounds[band] + 1, bounds[band + 1]);
    } else {
        std::snprintf(text, sizeof(text), "%d~", bounds[band] + 1);
    }
    return text;
}

} // namespace

Level_ExplainDialog* Level_ExplainDialog::createInstance()
{
    return dynamic_cast<Level_ExplainDialog*>(SceneFactory::getLayer(
        "Level_ExplainDialog.ccbi", "ExplainDialog", CCBBaseLoader<Level_ExplainDialog>::loader()));
}

const std::array<Level_ExplainDialog::LabelField, Level_ExplainDialog::kBands>& Level_ExplainDialog::scoreFields()
{
    // Pointers to members hold no instance, so one static array serves every dialog. Its order
    // decides which label gets which band.
    static const std::array<LabelField, kBands> fields = {
        &Level_ExplainDialog::score_1Label, &Level_ExplainDialog::score_2Label, &Level_ExplainDialog::score_3Label,
        &Level_ExplainDialog::score_4Label, &Level_ExplainDialog::score_5Label, &Level_ExplainDialog::score_6Label,
        &Level_ExplainDialog::score_7Label};
    return fields;
}

const CCBMemberTable<Level_ExplainDialog>& Level_ExplainDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Level_ExplainDialog>()
                                  .member("frameS9Sprite", &Level_ExplainDialog::frameS9Sprite)
                                  .member("score_1Label", &Level_ExplainDialog::score_1Label)
                                  .member("score_2Label", &Level_ExplainDialog::score_2Label)
                                  .member("score_3Label", &Level_ExplainDialog::score_3Label)
                                  .member("score_4Label", &Level_ExplainDialog::score_4Label)
                                  .member("score_5Label", &Level_ExplainDialog::score_5Label)
                                  .member("score_6Label", &Level_ExplainDialog::score_6Label)
                                  .member("score_7Label", &Level_ExplainDialog::score_7Label)
                                  .handler("onClose", &Level_ExplainDialog::onClose);
    return table;
}

engine::Label* Level_ExplainDialog::getScoreLabel(int band) const
{
    // Callers count bands from 1 and the array from 0, so 7 reads index 6, while 0 and 8 give
    // null.
    if (band < 1 || band > kBands) return nullptr;
    return this->*scoreFields()[static_cast<std::size_t>(band - 1)];
}

void Level_ExplainDialog::initData(int mode)
{
    if (mode < 1 || mode > 3) {
        ENGINE_TRACE("no honor score bands for the game mode %d", mode);
        return;
    }
    const Bounds& bounds = mode == 1 ? kStageBounds : kOtherBounds;
    for (std::size_t band = 0; band < bounds.size(); ++band) {
        // A label the layout did not bind is skipped, and the others still get their texts.
        if (engine::Label* label = this->*scoreFields()[band]) label->setString(bandText(bounds, band));
    }
}

void Level_ExplainDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
