/*
 * Keeps a whole level document and a set of selected cards as pugixml documents and moves them to
 * and from an EDITOR_FIELD. The level clipboard is copied in and out with reset. The selection
 * clipboard is written through appendCardNode and read back through placeCard, which rebuilds the
 * field's selection.
 */
#include "game/editor/EDITOR_CLIPBOARDS.h"

#include <string>

#include "framework/CORE/TC_LOG.h"
#include "game/editor/EDITOR_FIELD.h"
#include "game/level/LEVEL_FILE.h"

using TVK::fLog;

void EDITOR_CLIPBOARDS::copyLevel(const pugi::xml_document& levelDocument) {
    level.reset(levelDocument);
}

void EDITOR_CLIPBOARDS::pasteLevel(EDITOR_FIELD& field, pugi::xml_document& levelDocument) const {
    // loadDocument sets unsaved to false, so the field is marked unsaved only after the load.
    levelDocument.reset(level);
    field.loadDocument(levelDocument);
    field.unsaved = true;
}

void EDITOR_CLIPBOARDS::copySelected(const EDITOR_FIELD& field) {
    // Emptying the document first keeps a new copy from adding to the previous one.
    selection.reset();
    pugi::xml_node root = selection.append_child("selectedCards");
    int32_t copied = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = field.cards[s];
        if (card.onTable != 1 || !field.isSelected(s)) continue;
        appendCardNode(root, s, card);
        ++copied;
    }
    // The count is written last because it is only known after the loop, and pasteSelected only
    // logs it.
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
        // -1 means no slot is free, and nothing frees one during the loop, so every later card is
        // left out too.
        if (slot < 0) {
            ++leftOut;
            continue;
        }
        // The first card pasted becomes primary at its own position, so its grab offset is zero;
        // the rest become extras.
        if (field.primary < 0) field.makePrimary(slot, field.cards[slot].x, field.cards[slot].y);
        else field.addExtra(slot);
        ++pasted;
    }
    if (leftOut > 0)
        fLog("editor: all 300 card slots are in use; " + std::to_string(leftOut) + " pasted cards left out");
    return pasted;
}
