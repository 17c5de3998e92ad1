#include "game/shell/PLAYERS.h"

#include <cstdio>

#include <pugixml.hpp>

#include "framework/SERVICE/TC_LOG.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;

std::array<PLAYER, MAX_PLAYERS> players;
int32_t numberOfPlayers = 0;
int32_t currentPlayer = 0;

namespace {
// Attribute names of trophy flags 1-24; flags 6-8 are never stored.
constexpr const char* TROPHY_ATTRIBUTES[TROPHY_COUNT] = {
    "gameWasPassedOnJuniorLevel",
    "gameWasPassedOnProfessionalLevel",
    "onePackWasPassedWithResult300OnJuniorLevel",
    "sixPacksWasPassedWithResult300OnJuniorLevel",
    "twelvePacksWasPassedWithResult300OnJuniorLevel",
    nullptr,
    nullptr,
    nullptr,
    "wasStrike",
    "wasTwoStrikesInSuccession",
    "wasThreeStrikesInSuccession",
    "totalScore_100000_achievedOnJuniorLevel",
    "totalScore_500000_achievedOnJuniorLevel",
    "totalScore_1000000_achievedOnJuniorLevel",
    "totalScore_100000_achievedOnProfessionalLevel",
    "totalScore_500000_achievedOnProfessionalLevel",
    "totalScore_1000000_achievedOnProfessionalLevel",
    "reshuffleBonusWasUsed10Times",
    "reshuffleBonusWasUsed50Times",
    "reshuffleBonusWasUsed100Times",
    "jokerBonusWasUsed10Times",
    "jokerBonusWasUsed50Times",
    "jokerBonusWasUsed100Times",
    "allPlacesForBonusCardsWereBought",
};

bool validSlot(int32_t slot) { return slot >= 0 && slot < MAX_PLAYERS; }

// Sets an attribute, appending it when the element lacks it. An attribute that is
// present but empty is overwritten too: appending a second one of the same name
// would leave the empty one first, and the reader would never see the new value.
pugi::xml_attribute attributeOf(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    return attribute;
}

void setInt(pugi::xml_node node, const char* name, int32_t value) { attributeOf(node, name).set_value(value); }
void setBool(pugi::xml_node node, const char* name, bool value) { attributeOf(node, name).set_value(value); }
void setFloat(pugi::xml_node node, const char* name, float value) {
    // Six significant digits in the shortest general form ("0.5").
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    attributeOf(node, name).set_value(text);
}
void setMoney(pugi::xml_node node, const char* name, int32_t value) {
    attributeOf(node, name).set_value(static_cast<unsigned int>(value));
}
int32_t readMoney(pugi::xml_node node) { return static_cast<int32_t>(node.attribute("money").as_uint()); }

pugi::xml_node childOf(pugi::xml_node node, const char* name) {
    pugi::xml_node child = node.child(name);
    if (!child) child = node.append_child(name);
    return child;
}

void writeOptions(pugi::xml_node node, const PLAYER& player) {
    setFloat(node, "soundVolume", player.soundVolume);
    setFloat(node, "musicVolume", player.musicVolume);
    setBool(node, "isFullscreen", player.isFullscreen);
    setBool(node, "isMuteAll", player.isMuteAll);
    setInt(node, "currentBack", player.currentBack);
    setInt(node, "currentCardType", player.currentCardType);
    setInt(node, "isShowedFirstHint", player.isShowedFirstHint);
    setBool(node, "isShowedHint29", player.isShowedHint29);
}

// Money and what it buys are written together, never one without the other: a
// purchase saved without its price (or the reverse) would make or lose money.
void writeMoneyAndBonuses(pugi::xml_node node, const PLAYER& player) {
    setMoney(node, "money", player.money);
    setInt(node, "additionalCardPlaces", player.additionalCardPlaces);
    setInt(node, "reshuffles", player.reshuffles);
    setInt(node, "jokers", player.jokers);
}

void writeTrophies(pugi::xml_node node, const PLAYER& player) {
    pugi::xml_node trophies = childOf(node, "trophies");
    for (int32_t i = 0; i < TROPHY_COUNT; ++i)
        if (TROPHY_ATTRIBUTES[i]) setBool(trophies, TROPHY_ATTRIBUTES[i], player.trophies[i]);
}

void writeStatistics(pugi::xml_node node, const PLAYER& player) {
    pugi::xml_node statistics = childOf(node, "statistics");
    setInt(statistics, "numberOfPacksCompletedWithResult300_juniorMode", player.packs300Junior);
    setInt(statistics, "numberOfPacksCompletedWithResult300_professionalMode", player.packs300Professional);
    setInt(statistics, "numberOfUsageOfBonusReshuffle", player.reshufflesUsed);
    setInt(statistics, "numberOfUsageOfBonusJoker", player.jokersUsed);
}

void readPlayer(pugi::xml_node node, PLAYER& player) {
    player = PLAYER{};
    player.name = utf8ToUtf16(node.attribute("name").as_string());
    if (player.name.empty()) player.name = u"Player";
    player.money = readMoney(node);
    player.soundVolume = node.attribute("soundVolume").as_float();
    player.musicVolume = node.attribute("musicVolume").as_float();
    player.isFullscreen = node.attribute("isFullscreen").as_bool();
    player.isMuteAll = node.attribute("isMuteAll").as_bool();
    player.currentBack = node.attribute("currentBack").as_int();
    player.currentCardType = node.attribute("currentCardType").as_int();
    player.additionalCardPlaces = node.attribute("additionalCardPlaces").as_int();
    player.reshuffles = node.attribute("reshuffles").as_int();
    player.jokers = node.attribute("jokers").as_int();
    player.isShowedFirstHint = node.attribute("isShowedFirstHint").as_int();
    player.isShowedHint29 = node.attribute("isShowedHint29").as_bool();
    if (pugi::xml_node trophies = node.child("trophies"))
        for (int32_t i = 0; i < TROPHY_COUNT; ++i)
            if (TROPHY_ATTRIBUTES[i]) player.trophies[i] = trophies.attribute(TROPHY_ATTRIBUTES[i]).as_bool();
    if (pugi::xml_node statistics = node.child("statistics")) {
        player.packs300Junior = statistics.attribute("numberOfPacksCompletedWithResult300_juniorMode").as_int();
        player.packs300Professional =
            statistics.attribute("numberOfPacksCompletedWithResult300_professionalMode").as_int();
        player.reshufflesUsed = statistics.attribute("numberOfUsageOfBonusReshuffle").as_int();
        player.jokersUsed = statistics.attribute("numberOfUsageOfBonusJoker").as_int();
    }
}

// The shared pattern of the four slot writers: update one player's element of the
// existing file and write the file back.
template <typename WRITE>
void saveSlot(int32_t slot, WRITE write) {
    if (sandboxMode || !validSlot(slot)) return;
    const std::string path = playersFilePath();
    pugi::xml_document document;
    if (readSaveDocument(document, path) != SAVE_LOADED) return;  // no file holds this player
    pugi::xml_node node;
    for (pugi::xml_node candidate : document.child("players").children("player"))
        if (candidate.attribute("id") && candidate.attribute("id").as_int() == slot) {
            node = candidate;
            break;
        }
    if (!node) return;
    write(node, players[slot]);
    writeDocumentAtomically(document, path);
}
}  // namespace

std::string playersFilePath() { return userFolder + "/Saves/players.xml"; }

PLAYER* currentPlayerRecord() { return validSlot(currentPlayer) ? &players[currentPlayer] : nullptr; }

void loadPlayers() {
    const std::string path = playersFilePath();
    pugi::xml_document document;
    if (readSaveDocument(document, path) == SAVE_UNREADABLE)
        fLog("Players file " + path + " cannot be read; it counts as empty");
    pugi::xml_node root = document.child("players");

    numberOfPlayers = root.attribute("numberOfPlayers").as_int();
    if (numberOfPlayers > MAX_PLAYERS) numberOfPlayers = MAX_PLAYERS;
    if (numberOfPlayers < 0) numberOfPlayers = 0;
    currentPlayer = root.attribute("currentPlayer").as_int();
    if (currentPlayer >= numberOfPlayers) currentPlayer = numberOfPlayers - 1;
    if (currentPlayer < 0) currentPlayer = 0;

    for (PLAYER& player : players) player = PLAYER{};
    for (pugi::xml_node node : root.children("player")) {
        int32_t id = node.attribute("id").as_int();
        if (id >= numberOfPlayers) break;
        if (id < 0) continue;  // no such slot
        readPlayer(node, players[id]);
    }
}

void applyFirstRunDefaults() {
    currentPlayer = 0;
    PLAYER& player = players[0];
    player = PLAYER{};
    player.isFullscreen = true;
    player.isMuteAll = true;
    player.soundVolume = 0.5f;
    player.musicVolume = 0.5f;
    player.reshuffles = 2;
    player.jokers = 3;
}

void savePlayers() {
    fLog("currentPlayer (savePlayers()): " + std::to_string(currentPlayer));
    const std::string path = playersFilePath();
    if (!keepUnreadableAside(path)) return;

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("players");
    int32_t count = numberOfPlayers < 0 ? 0 : numberOfPlayers > MAX_PLAYERS ? MAX_PLAYERS : numberOfPlayers;
    setInt(root, "numberOfPlayers", count);
    setInt(root, "currentPlayer", currentPlayer);
    for (int32_t slot = 0; slot < count; ++slot) {
        PLAYER& player = players[slot];
        if (player.name.empty()) player.name = u"Player";
        pugi::xml_node node = root.append_child("player");
        setInt(node, "id", slot);
        attributeOf(node, "name").set_value(utf16ToUtf8(player.name).c_str());
        setMoney(node, "money", player.money);
        writeOptions(node, player);
        writeMoneyAndBonuses(node, player);
        writeTrophies(node, player);
        writeStatistics(node, player);
    }
    writeDocumentAtomically(document, path);
}

void saveOptions(int32_t slot) { saveSlot(slot, writeOptions); }

void saveMoneyAndBonuses(int32_t slot) { saveSlot(slot, writeMoneyAndBonuses); }

void saveTrophies(int32_t slot) { saveSlot(slot, writeTrophies); }

void saveStatistics(int32_t slot) {
    saveSlot(slot, writeStatistics);
    if (!sandboxMode && validSlot(slot)) fLog("save statistics for trophies");
}

bool getTrophy(int32_t k) {
    PLAYER* player = currentPlayerRecord();
    if (!player || k < 1 || k > TROPHY_COUNT) return false;
    return player->trophies[k - 1];
}

void setTrophy(int32_t k) {
    PLAYER* player = currentPlayerRecord();
    if (!player || k < 1 || k > TROPHY_COUNT) return;
    player->trophies[k - 1] = true;
}

void clearTrophies(int32_t slot) {
    if (validSlot(slot)) players[slot].trophies.fill(false);
}
