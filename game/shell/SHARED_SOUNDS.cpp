#include "game/shell/SHARED_SOUNDS.h"

#include <cstdlib>
#include <ctime>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

const std::array<const char*, EFFECT_SLOTS> effectResourceNames = {
    "sounds button_click.ogg",  "sounds gui_fly.ogg",        "sounds error.ogg",
    "sounds button_buy_click.ogg", "sounds message.ogg",     "sounds message_strike.ogg",
    "sounds message_spare.ogg", "sounds multiplier.ogg",     "sounds card_select.ogg",
    "sounds card_match.ogg",    "sounds card_fly.ogg",       "sounds button_click.ogg",
    "sounds reshuffle_use.ogg", "sounds joker_click.ogg",    "sounds joker_use.ogg",
};

std::array<TC_SOUND*, EFFECT_SLOTS> effectSounds{};
std::array<TC_SOUND*, MUSIC_TRACKS> musicSounds{};

namespace {

// A sound over the bytes of a resource already loaded as a byte buffer.
TC_SOUND* soundFromResource(const std::string& name, bool streamed) {
    TS_RESOURCE* resource = tcRESOURCE_LOADER->fFindResource(name);
    if (!resource || !resource->ready || resource->kind != TS_RESOURCE::BYTE_BUFFER) return nullptr;
    // The loader adds a terminating 0 after the file's bytes; it is not part of the stream.
    int32_t size = resource->size > 0 ? resource->size - 1 : 0;
    TC_SOUND* sound = tcSOUND->fCreateSound(resource->data, size, 2, streamed);
    if (!sound) fLog("Sound " + name + " cannot be played");
    return sound;
}

}  // namespace

void loadSharedSounds() {
    if (!tcRESOURCE_LOADER || !tcSOUND) return;
    tcRESOURCE_LOADER->fLoadPack("sounds");
    for (int32_t index = 0; index < EFFECT_SLOTS; ++index) {
        // The second button click plays the bytes already loaded for the first.
        if (index + 1 != SOUND_BUTTON_CLICK_2) tcRESOURCE_LOADER->fLoadByteBuffer(effectResourceNames[size_t(index)]);
        effectSounds[size_t(index)] = soundFromResource(effectResourceNames[size_t(index)], false);
    }
    for (int32_t index = 0; index < MUSIC_TRACKS; ++index) {
        std::string name = "sounds track" + std::to_string(index + 1) + ".ogg";
        tcRESOURCE_LOADER->fLoadByteBuffer(name);
        musicSounds[size_t(index)] = soundFromResource(name, true);
    }
    applyPlayerGains();

    std::srand(unsigned(std::time(nullptr)));
    currentMusic = std::rand() % MUSIC_TRACKS;
    if (TC_SOUND* track = musicSounds[size_t(currentMusic)]) track->fPlay();
}

TC_SOUND* effectSound(int32_t slot) {
    if (slot < 1 || slot > EFFECT_SLOTS) return nullptr;
    return effectSounds[size_t(slot - 1)];
}

TC_SOUND* effectSound(const std::string& resourceName) {
    for (int32_t index = 0; index < EFFECT_SLOTS; ++index)
        if (resourceName == effectResourceNames[size_t(index)]) return effectSounds[size_t(index)];
    return nullptr;
}

void playEffect(int32_t slot) {
    if (TC_SOUND* sound = effectSound(slot)) sound->fRestart();
}

void setMusicGain(float gain) {
    for (TC_SOUND* sound : musicSounds)
        if (sound) sound->fSetGain(gain);
}

void setEffectGain(float gain) {
    for (TC_SOUND* sound : effectSounds)
        if (sound) sound->fSetGain(gain);
}

void applyPlayerGains() {
    const PLAYER* player = currentPlayerRecord();
    setEffectGain(player ? player->soundVolume : 1.0f);
    setMusicGain(player ? player->musicVolume : 1.0f);
}

void updateMusicRotation() {
    // Without any track there is nothing to rotate, and the game's random sequence
    // is left alone.
    bool anyTrack = false;
    for (TC_SOUND* sound : musicSounds) anyTrack = anyTrack || sound;
    if (!anyTrack) return;
    if (currentMusic < 0 || currentMusic >= MUSIC_TRACKS) currentMusic = 0;
    TC_SOUND* current = musicSounds[size_t(currentMusic)];
    if (current && current->playing) return;
    int32_t next = currentMusic;
    while (next == currentMusic) next = std::rand() % MUSIC_TRACKS;
    currentMusic = next;
    if (TC_SOUND* track = musicSounds[size_t(currentMusic)]) track->fRestart();
}
