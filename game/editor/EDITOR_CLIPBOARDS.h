#pragma once
// The editor's two clipboards, in memory only and for as long as the editor runs:
// a copy of a whole level document, and the selected cards of a layout.
#include <cstdint>

#include <pugixml.hpp>

class EDITOR_FIELD;

class EDITOR_CLIPBOARDS {
public:
    pugi::xml_document level;
    // <selectedCards countOfCards="n"><card id zLayer x y angle assignedValue isSpecial/>...
    pugi::xml_document selection;

    void copyLevel(const pugi::xml_document& levelDocument);
    // The level document becomes the clipboard's copy and the field is filled from
    // it; the level stays unsaved. An empty clipboard gives an empty level.
    void pasteLevel(EDITOR_FIELD& field, pugi::xml_document& levelDocument) const;
    // Replaces the selection clipboard with the primary and extra cards, in slot order.
    void copySelected(const EDITOR_FIELD& field);
    // Adds the clipboard's cards where they were copied, all selected. When fewer
    // slots are free than cards were copied, what fits is pasted and the number left
    // out is logged. Returns the number of cards pasted.
    int32_t pasteSelected(EDITOR_FIELD& field) const;
};
