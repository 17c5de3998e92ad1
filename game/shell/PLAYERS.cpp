#include "game/shell/PLAYERS.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <pugixml.hpp>

#include "framework/CORE/TC_LOG.h"
#include "game/shell/RUN_DISPLAY_MODE.h"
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

// Slots whose record came from the file's element (or that savePlayers wrote).
// The slot writers touch no other: a record the file did not give us holds
// defaults or blanks, and writing them would overwrite a real player.
std::array<bool, MAX_PLAYERS> slotInFile{};
// The file held player elements that were not read (ids outside the count,
// duplicates); savePlayers keeps that file aside before rewriting it.
bool unreadPlayersInFile = false;

// A whole decimal number, the form the game writes; anything else is no value.
bool readWholeNumber(pugi::xml_attribute attribute, int32_t& value) {
    const char* text = attribute.value();
    if (!attribute || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long long parsed = std::strtoll(text, &end, 10);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// The slot a player element stands for, or -1. The reader and the slot writers
// both go through here, so they always address the same element.
int32_t slotOf(pugi::xml_node node) {
    int32_t id = -1;
    if (!readWholeNumber(node.attribute("id"), id) || !validSlot(id)) return -1;
    return id;
}

// The first element of the slot; later ones with the same id are never read.
pugi::xml_node elementOf(pugi::xml_node root, int32_t slot) {
    for (pugi::xml_node node : root.children("player"))
        if (slotOf(node) == slot) return node;
    return {};
}

// Volumes go straight to the audio library: a value it cannot use is clamped.
float readVolume(pugi::xml_node node, const char* name, int32_t slot) {
    pugi::xml_attribute attribute = node.attribute(name);
    float value = attribute.as_float();
    float clamped = std::isnan(value) ? 0.5f : value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    if (clamped != value || std::isnan(value))
        fLog("Players file: player " + std::to_string(slot) + " " + name + " \"" + attribute.value() +
             "\" is not a volume from 0 to 1; " + std::to_string(clamped) + " used");
    return clamped;
}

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
    // Only volumes are stored as reals; "nan" or "inf" must never reach the file.
    if (std::isnan(value)) value = 0.5f;
    value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // Six significant digits in the shortest general form ("0.5").
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    attributeOf(node, name).set_value(text);
}
void setMoney(pugi::xml_node node, const char* name, int32_t value) {
    attributeOf(node, name).set_value(static_cast<unsigned int>(value));
}

// A stored number within what the game can reach: a value outside low..high (a
// damaged or edited file) is clamped, with a log line. A missing attribute reads
// as 0; text that is no number reads as 0 too, logged.
int32_t readRanged(pugi::xml_node node, const char* name, int32_t low, int32_t high, int32_t slot) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return low > 0 ? low : high < 0 ? high : 0;
    const char* text = attribute.value();
    char* end = nullptr;
    errno = 0;
    // Past the int32 range on purpose: "4294967295" must be seen as too large.
    const long long parsed = std::strtoll(text, &end, 10);
    long long value = end == text ? 0 : parsed;
    if (end == text)
        fLog("Players file: player " + std::to_string(slot) + " " + name + " \"" + text + "\" is not a number; 0 used");
    const long long clamped = value < low ? low : value > high ? high : value;
    if (clamped != value || errno == ERANGE)
        fLog("Players file: player " + std::to_string(slot) + " " + name + " \"" + text + "\" is outside " +
             std::to_string(low) + "-" + std::to_string(high) + "; " + std::to_string(clamped) + " used");
    return static_cast<int32_t>(clamped);
}

pugi::xml_node childOf(pugi::xml_node node, const char* name) {
    pugi::xml_node child = node.child(name);
    if (!child) child = node.append_child(name);
    return child;
}

// Window sizes stored are the sizes of real windows: anything else is no size.
constexpr int32_t MIN_WINDOW_SIDE = 64, MAX_WINDOW_SIDE = 16384;

bool validWindowSize(int32_t width, int32_t height) {
    return width >= MIN_WINDOW_SIDE && height >= MIN_WINDOW_SIDE && width <= MAX_WINDOW_SIDE &&
           height <= MAX_WINDOW_SIDE;
}

void readWindowSize(pugi::xml_node node, PLAYER& player, int32_t slot) {
    pugi::xml_attribute attribute = node.attribute("windowSize");
    if (!attribute) return;
    int width = 0, height = 0;
    char rest = 0;
    const char* text = attribute.value();
    if (std::sscanf(text, "%dx%d%c", &width, &height, &rest) == 2 && validWindowSize(width, height)) {
        player.windowWidth = width;
        player.windowHeight = height;
        return;
    }
    fLog("Players file: player " + std::to_string(slot) + " windowSize \"" + text +
         "\" is no window size; the window is sized to fit the desktop");
}

void writeOptions(pugi::xml_node node, const PLAYER& player) {
    setFloat(node, "soundVolume", player.soundVolume);
    setFloat(node, "musicVolume", player.musicVolume);
    setBool(node, "isFullscreen", fullscreenToSave(player));
    setBool(node, "isMuteAll", player.isMuteAll);
    setInt(node, "currentBack", player.currentBack);
    setInt(node, "currentCardType", player.currentCardType);
    setInt(node, "isShowedFirstHint", player.isShowedFirstHint);
    setBool(node, "isShowedHint29", player.isShowedHint29);
    if (validWindowSize(player.windowWidth, player.windowHeight))
        attributeOf(node, "windowSize")
            .set_value((std::to_string(player.windowWidth) + "x" + std::to_string(player.windowHeight)).c_str());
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

void readPlayer(pugi::xml_node node, PLAYER& player, int32_t slot) {
    player = PLAYER{};
    player.name = utf8ToUtf16(node.attribute("name").as_string());
    if (player.name.empty()) player.name = u"Player";
    player.money = readRanged(node, "money", 0, PLAYER_COUNT_LIMIT, slot);
    player.soundVolume = readVolume(node, "soundVolume", slot);
    player.musicVolume = readVolume(node, "musicVolume", slot);
    player.isFullscreen = node.attribute("isFullscreen").as_bool();
    player.isMuteAll = node.attribute("isMuteAll").as_bool();
    // Card back and design are kept as stored (they are bounded where they are used).
    player.currentBack = node.attribute("currentBack").as_int();
    player.currentCardType = node.attribute("currentCardType").as_int();
    player.additionalCardPlaces = readRanged(node, "additionalCardPlaces", 0, PLACES_LIMIT, slot);
    player.reshuffles = readRanged(node, "reshuffles", 0, PLAYER_COUNT_LIMIT, slot);
    player.jokers = readRanged(node, "jokers", 0, PLAYER_COUNT_LIMIT, slot);
    player.isShowedFirstHint = node.attribute("isShowedFirstHint").as_int();
    player.isShowedHint29 = node.attribute("isShowedHint29").as_bool();
    readWindowSize(node, player, slot);
    if (pugi::xml_node trophies = node.child("trophies"))
        for (int32_t i = 0; i < TROPHY_COUNT; ++i)
            if (TROPHY_ATTRIBUTES[i]) player.trophies[i] = trophies.attribute(TROPHY_ATTRIBUTES[i]).as_bool();
    if (pugi::xml_node statistics = node.child("statistics")) {
        player.packs300Junior =
            readRanged(statistics, "numberOfPacksCompletedWithResult300_juniorMode", 0, PLAYER_COUNT_LIMIT, slot);
        player.packs300Professional =
            readRanged(statistics, "numberOfPacksCompletedWithResult300_professionalMode", 0, PLAYER_COUNT_LIMIT, slot);
        player.reshufflesUsed = readRanged(statistics, "numberOfUsageOfBonusReshuffle", 0, PLAYER_COUNT_LIMIT, slot);
        player.jokersUsed = readRanged(statistics, "numberOfUsageOfBonusJoker", 0, PLAYER_COUNT_LIMIT, slot);
    }
}

// Removes every node but the game's own elements (players, player, trophies,
// statistics), so writing the file back never carries more than the game needs.
// The players' attributes stay as they are.
void keepOwnElements(pugi::xml_document& document) {
    const auto keepOnly = [](pugi::xml_node parent, std::initializer_list<const char*> names) {
        for (pugi::xml_node child = parent.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            bool own = child.type() == pugi::node_element || child.type() == pugi::node_declaration;
            if (own && child.type() == pugi::node_element) {
                own = false;
                for (const char* name : names) own = own || std::strcmp(child.name(), name) == 0;
            }
            if (!own) parent.remove_child(child);
            child = next;
        }
    };
    keepOnly(document, {"players"});
    for (pugi::xml_node root : document.children("players")) {
        keepOnly(root, {"player"});
        for (pugi::xml_node player : root.children("player")) {
            keepOnly(player, {"trophies", "statistics"});
            for (pugi::xml_node child : player.children()) keepOnly(child, {});
        }
    }
}

// The shared pattern of the four slot writers: update one player's element of the
// existing file and write the file back.
template <typename WRITE>
void saveSlot(int32_t slot, WRITE write) {
    if (sandboxMode || !validSlot(slot)) return;
    if (slot >= numberOfPlayers || !slotInFile[slot]) return;  // not read from the file: nothing to update
    const std::string path = playersFilePath();
    pugi::xml_document document;
    if (readSaveDocument(document, path) != SAVE_LOADED) return;  // no file holds this player
    pugi::xml_node node = elementOf(document.child("players"), slot);
    if (!node) return;
    keepOwnElements(document);
    write(node, players[slot]);
    writeDocumentAtomically(document, path);
}
}  // namespace

int32_t saturatingAdd(int32_t value, int64_t amount) {
    const int64_t sum = int64_t(value) + amount;
    return static_cast<int32_t>(sum < 0 ? 0 : sum > PLAYER_COUNT_LIMIT ? PLAYER_COUNT_LIMIT : sum);
}

std::string playersFilePath() { return userFolder + "/Saves/players.xml"; }

PLAYER* currentPlayerRecord() { return validSlot(currentPlayer) ? &players[currentPlayer] : nullptr; }

void loadPlayers() {
    const std::string path = playersFilePath();
    pugi::xml_document document;
    std::string reason;
    if (readSaveDocument(document, path, &reason) == SAVE_UNREADABLE)
        fLog("Players file " + path + " cannot be read (" + reason + "); it counts as empty");
    pugi::xml_node root = document.child("players");

    for (PLAYER& player : players) player = PLAYER{};
    slotInFile.fill(false);
    unreadPlayersInFile = false;

    // The first element of each slot, in document order of slots.
    std::array<pugi::xml_node, MAX_PLAYERS> elements{};
    int32_t highestSlot = -1;
    for (pugi::xml_node node : root.children("player")) {
        int32_t slot = slotOf(node);
        if (slot < 0) {
            fLog("Players file: a player element with id \"" + std::string(node.attribute("id").value()) +
                 "\" names no slot 0-4; it is not read");
            unreadPlayersInFile = true;
        } else if (elements[slot]) {
            fLog("Players file: a second player element with id " + std::to_string(slot) + " is not read");
            unreadPlayersInFile = true;
        } else {
            elements[slot] = node;
            if (slot > highestSlot) highestSlot = slot;
        }
    }

    int32_t stated = 0;
    const bool countIsNumber = readWholeNumber(root.attribute("numberOfPlayers"), stated);
    numberOfPlayers = stated;
    if (countIsNumber && stated > MAX_PLAYERS) {
        numberOfPlayers = MAX_PLAYERS;
    } else if (!countIsNumber || stated < 0) {
        // The game never writes such a count; the players listed are still real.
        numberOfPlayers = highestSlot + 1;
        if (root)
            fLog("Players file: numberOfPlayers \"" + std::string(root.attribute("numberOfPlayers").value()) +
                 "\" is no count from 0 to 5; " + std::to_string(numberOfPlayers) + " taken from the player elements");
    }
    currentPlayer = root.attribute("currentPlayer").as_int();
    if (currentPlayer >= numberOfPlayers) currentPlayer = numberOfPlayers - 1;
    if (currentPlayer < 0) currentPlayer = 0;

    for (int32_t slot = 0; slot < MAX_PLAYERS; ++slot) {
        if (!elements[slot]) continue;
        if (slot >= numberOfPlayers) {
            fLog("Players file: player " + std::to_string(slot) + " is beyond numberOfPlayers " +
                 std::to_string(numberOfPlayers) + "; it is not read");
            unreadPlayersInFile = true;
            continue;
        }
        readPlayer(elements[slot], players[slot], slot);
        slotInFile[slot] = true;
    }
    applyFullscreenForThisRunToAll();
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
    applyFullscreenForThisRun(player);
}

void savePlayers() {
    fLog("currentPlayer (savePlayers()): " + std::to_string(currentPlayer));
    const std::string path = playersFilePath();
    if (!keepUnreadableAside(path)) return;
    // Players the start-up could not read are not thrown away with the rewrite.
    if (unreadPlayersInFile && !keepFileAside(path, ".unread-players", "holds players that were not read")) return;
    unreadPlayersInFile = false;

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
    if (!writeDocumentAtomically(document, path)) return;
    slotInFile.fill(false);
    for (int32_t slot = 0; slot < count; ++slot) slotInFile[slot] = true;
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
