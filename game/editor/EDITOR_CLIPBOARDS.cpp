#include "game/editor/EDITOR_CLIPBOARDS.h"

#include <cstdio>
#include <string>

#include "framework/CORE/TC_LOG.h"
#include "game/editor/EDITOR_FIELD.h"

using TVK::fLog;

namespace {
std::string formatReal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
}  // namespace

void EDITOR_CLIPBOARDS::copyLevel(const pugi::xml_document& levelDocument) {
    level.reset(levelDocument);
}

void EDITOR_CLIPBOARDS::pasteLevel(EDITOR_FIELD& field, pugi::xml_document& levelDocument) const {
    levelDocument.reset(level);
    field.loadDocument(levelDocument);
    field.unsaved = true;
}

void EDITOR_CLIPBOARDS::copySelected(const EDITOR_FIELD& field) {
    selection.reset();
    pugi::xml_node root = selection.append_child("selectedCards");
    int32_t copied = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = field.cards[s];
        if (card.onTable != 1 || !field.isSelected(s)) continue;
        pugi::xml_node node = root.append_child("card");
        node.append_attribute("id").set_value(s);
        node.append_attribute("zLayer").set_value(card.zLayer);
        node.append_attribute("x").set_value(formatReal(card.x).c_str());
        node.append_attribute("y").set_value(formatReal(card.y).c_str());
        node.append_attribute("angle").set_value(formatReal(card.angle * 57.295776f).c_str());
        node.append_attribute("assignedValue").set_value(card.id);
        node.append_attribute("isSpecial").set_value(card.isSpecial ? "true" : "false");
        ++copied;
    }
    root.append_attribute("countOfCards").set_value(copied);
}

int32_t EDITOR_CLIPBOARDS::pasteSelected(EDITOR_FIELD& field) const {
    field.dropSelection();
    const pugi::xml_node root = selection.child("selectedCards");
    fLog("countOfCards: " + std::to_string(root.attribute("countOfCards").as_int()));
    int32_t pasted = 0, leftOut = 0;
    for (pugi::xml_node node : root.children("card")) {
        fLog("Paste card");
        const int32_t slot = field.placeCard(node.attribute("zLayer").as_int(), node.attribute("x").as_float(),
                                             node.attribute("y").as_float(), node.attribute("angle").as_float(),
                                             node.attribute("assignedValue").as_int(), node.attribute("isSpecial").as_bool());
        if (slot < 0) {
            ++leftOut;
            continue;
        }
        if (field.primary < 0) field.makePrimary(slot, field.cards[slot].x, field.cards[slot].y);
        else field.addExtra(slot);
        ++pasted;
    }
    if (leftOut > 0)
        fLog("editor: all 300 card slots are in use; " + std::to_string(leftOut) + " pasted cards left out");
    return pasted;
}
