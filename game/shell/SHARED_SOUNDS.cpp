#include "game/shell/SHARED_SOUNDS.h"

#include <cstdlib>
#include <ctime>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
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

// Tracks not yet tried: a track's bytes are read and its decoder made when it is
// first to play, so only the tracks a run has played take memory (a track is
// about a megabyte of Ogg, and an open decoder holds tables of its own).
std::array<bool, MUSIC_TRACKS> trackPending{};
// The music volume, for tracks made later.
float musicGain = 1.0f;

// The track of that index, made now if it is its first turn; null when missing or
// undecodable (it is tried once).
TC_SOUND* musicTrack(int32_t index) {
    if (index < 0 || index >= MUSIC_TRACKS) return nullptr;
    const size_t at = size_t(index);
    if (trackPending[at] && tcRESOURCE_LOADER && tcSOUND) {
        trackPending[at] = false;
        const std::string name = "sounds track" + std::to_string(at + 1) + ".ogg";
        tcRESOURCE_LOADER->fLoadByteBuffer(name);
        musicSounds[at] = soundFromResource(name, true);
        if (musicSounds[at]) musicSounds[at]->fSetGain(musicGain);
    }
    return musicSounds[at];
}

}  // namespace

// Pieces: the pack, the first track (read and started, so the music begins at
// once), each effect, then the player's effect volume.
constexpr size_t MUSIC_START_PIECE = 1;
constexpr size_t FIRST_EFFECT_PIECE = MUSIC_START_PIECE + 1;
constexpr size_t GAINS_PIECE = FIRST_EFFECT_PIECE + EFFECT_SLOTS;

size_t sharedSoundPieces() { return GAINS_PIECE + 1; }

void loadSharedSoundPiece(size_t piece) {
    if (!tcRESOURCE_LOADER || !tcSOUND) return;
    if (piece == 0) {
        tcRESOURCE_LOADER->fLoadPack("sounds");
    } else if (piece == MUSIC_START_PIECE) {
        // Loading again starts the tracks over (the old ones are left as they are).
        musicSounds.fill(nullptr);
        trackPending.fill(true);
        const PLAYER* player = currentPlayerRecord();
        musicGain = player ? player->musicVolume : 1.0f;
        std::srand(unsigned(std::time(nullptr)));
        currentMusic = std::rand() % MUSIC_TRACKS;
        if (TC_SOUND* track = musicTrack(currentMusic)) track->fPlay();
    } else if (piece < GAINS_PIECE) {
        const size_t index = piece - FIRST_EFFECT_PIECE;
        // The second button click plays the bytes already loaded for the first.
        if (int32_t(index) + 1 != SOUND_BUTTON_CLICK_2) tcRESOURCE_LOADER->fLoadByteBuffer(effectResourceNames[index]);
        effectSounds[index] = soundFromResource(effectResourceNames[index], false);
    } else if (piece == GAINS_PIECE) {
        applyPlayerGains();
    }
}

void loadSharedSounds() {
    for (size_t piece = 0; piece < sharedSoundPieces(); ++piece) loadSharedSoundPiece(piece);
}

void releaseSharedSounds() {
    effectSounds.fill(nullptr);
    musicSounds.fill(nullptr);
    trackPending.fill(false);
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
    musicGain = gain;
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
    // Without any track (made or still to try) there is nothing to rotate, and the
    // game's random sequence is left alone.
    bool anyTrack = false;
    for (size_t index = 0; index < size_t(MUSIC_TRACKS); ++index)
        anyTrack = anyTrack || musicSounds[index] || trackPending[index];
    if (!anyTrack) return;
    if (currentMusic < 0 || currentMusic >= MUSIC_TRACKS) currentMusic = 0;
    TC_SOUND* current = musicSounds[size_t(currentMusic)];
    if (current && current->playing) return;
    int32_t next = currentMusic;
    while (next == currentMusic) next = std::rand() % MUSIC_TRACKS;
    currentMusic = next;
    if (TC_SOUND* track = musicTrack(currentMusic)) track->fRestart();
}
