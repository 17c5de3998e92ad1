#pragma once
// The game's shared sounds: fifteen effects made once at start-up from the
// "sounds" pack, four music tracks made as each first plays, and the music that
// keeps one track playing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace TVK {
class TC_SOUND;
}

constexpr int32_t EFFECT_SLOTS = 15;
constexpr int32_t MUSIC_TRACKS = 4;

// Effect slots 1-15, in this order (slot 12 is a second button click, so two
// clicks can sound at once).
enum EFFECT_SLOT : int32_t {
    SOUND_BUTTON_CLICK = 1,
    SOUND_GUI_FLY,
    SOUND_ERROR,
    SOUND_BUTTON_BUY_CLICK,
    SOUND_MESSAGE,
    SOUND_MESSAGE_STRIKE,
    SOUND_MESSAGE_SPARE,
    SOUND_MULTIPLIER,
    SOUND_CARD_SELECT,
    SOUND_CARD_MATCH,
    SOUND_CARD_FLY,
    SOUND_BUTTON_CLICK_2,
    SOUND_RESHUFFLE_USE,
    SOUND_JOKER_CLICK,
    SOUND_JOKER_USE,
};

// The resource name of each effect slot (index = slot - 1).
extern const std::array<const char*, EFFECT_SLOTS> effectResourceNames;

// Null where the file was missing or undecodable; a track is also null until its
// first turn to play (only then are its bytes read and its decoder made).
extern std::array<TVK::TC_SOUND*, EFFECT_SLOTS> effectSounds;  // index = slot - 1
extern std::array<TVK::TC_SOUND*, MUSIC_TRACKS> musicSounds;   // "sounds track" + (index + 1) + ".ogg"

// Loads the "sounds" pack, makes every effect, applies the current player's
// volumes and starts a random track.
void loadSharedSounds();
// The same in pieces, for start-up to spread over updates: doing pieces 0 to
// sharedSoundPieces() - 1 in order is loadSharedSounds(). One piece reads and
// decodes at most one file.
size_t sharedSoundPieces();
void loadSharedSoundPiece(size_t piece);
// Lets go of every effect and track (the mixer frees them with itself); the slots
// are empty afterwards.
void releaseSharedSounds();
// The effect of a slot (1-15), or null.
TVK::TC_SOUND* effectSound(int32_t slot);
// The first effect slot made from that resource name ("sounds error.ogg"), or null.
TVK::TC_SOUND* effectSound(const std::string& resourceName);
// Plays an effect from its start, even while it still sounds; nothing for a missing one.
void playEffect(int32_t slot);

void setMusicGain(float gain);
void setEffectGain(float gain);
// Both gains from the current player's options (full volume when there is no player).
void applyPlayerGains();

// Keeps the music going: when the current track has ended, another one (never the
// same) starts from its beginning, made first if it has not played before.
void updateMusicRotation();
