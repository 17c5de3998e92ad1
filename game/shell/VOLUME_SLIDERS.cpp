/*
 * Builds the sound and music sliders into a GUI group and keeps pointers to them in sliders,
 * indexed by VOLUME_SOUND and VOLUME_MUSIC, which fill the two places of ids and layout.trackY. A
 * knob the player moves writes the player's volume through onChange, and fRefresh goes the other
 * way, from the stored volumes to the knobs. fHeld, fOwns and KNOB_PLACES only read those pointers
 * and skip null ones, so they answer before fBuild as well.
 */
#include "game/shell/VOLUME_SLIDERS.h"

#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/shell/PLAYER_OPTIONS.h"

using namespace TVK;

void VOLUME_SLIDERS::fBuild(TC_GUI_MANAGER& group, const std::array<int32_t, 2>& ids, const std::string& knobImage,
                            const LAYOUT& layout, std::function<void()> click) {
    for (int32_t kind : {VOLUME_SOUND, VOLUME_MUSIC}) {
        // Without tcGAME the slider is made with a null knob image.
        auto* slider = new TC_GUI_SLIDER(ids[kind], tcGAME ? tcGAME->fGetImage(knobImage) : nullptr, layout.trackStart,
                                         layout.trackEnd, layout.trackY[kind], layout.feel);
        slider->onChange = [kind](TC_GUI_SLIDER& changed) {
            // The volume comes from the knob's position between the track ends at the moment of
            // the change.
            setPlayerVolume(kind, volumeOfKnob(changed.fKnobX(), changed.trackStart, changed.trackEnd));
        };
        slider->onTouch = [click](TC_GUI_SLIDER&) {
            if (click) click();
        };
        group.fAdd(slider);
        sliders[kind] = slider;
    }
    // Places the new knobs at the current volumes.
    fRefresh();
}

void VOLUME_SLIDERS::fRefresh() {
    for (int32_t kind : {VOLUME_SOUND, VOLUME_MUSIC})
        if (sliders[kind]) sliders[kind]->fSetValue(playerVolume(kind));
}

int32_t VOLUME_SLIDERS::fHeld() const {
    for (int32_t kind : {VOLUME_SOUND, VOLUME_MUSIC})
        if (sliders[kind] && sliders[kind]->fHeld()) return kind;
    return -1;
}

bool VOLUME_SLIDERS::fOwns(int32_t id) const {
    for (const TC_GUI_SLIDER* slider : sliders)
        if (slider && slider->fGetId() == id) return true;
    return false;
}

float VOLUME_SLIDERS::KNOB_PLACES::operator[](std::size_t index) const {
    // An index past 1 reads as 0, the same as a slot not yet built.
    const TC_GUI_SLIDER* slider = index < 2 ? sliders->sliders[index] : nullptr;
    return slider ? slider->fKnobX() : 0.0f;
}
