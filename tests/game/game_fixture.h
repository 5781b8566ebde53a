/*
 * Gives the game tests a controller wired to a recorder, plus helpers that set the dice and build
 * expected request lists. startOn goes through a real load, while placeDice writes the board
 * directly. Requests are plain strings compared whole, so the helpers must spell them exactly as
 * the recorder does.
 */
#pragma once

#include "controller.h"
#include "request_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using Requests = std::vector<std::string>;

class GameTest : public ::testing::Test
{
protected:
    // Declared before the controller, which is constructed with it in both roles.
    RequestRecorder recorder;
    Controller game{recorder, recorder};

    // Starts the program on these dice and forgets what that displayed.
    void startOn(Orientation a, Orientation b, Orientation c)
    {
        // Dice all on 6, 12, 18 or 24 would raise the replay question inside load, so a reply
        // would have to be queued first.
        recorder.dealNext(a, b, c);
        game.load();
        recorder.takeRequests();
    }

    void placeDice(Orientation a, Orientation b, Orientation c)
    {
        // Sends no request and leaves the plan as it was, so the plan can be out of step with the
        // dice until aff or helpOn rebuilds it.
        game.board().pos1 = a;
        game.board().pos2 = b;
        game.board().pos3 = c;
    }

    std::array<Orientation, 3> dice() const { return {game.board().pos1, game.board().pos2, game.board().pos3}; }

    // Help mode on or off: the twelve markers in order, then the counter.
    static Requests helpVisibility(bool visible)
    {
        const std::string verb = visible ? "show " : "hide ";
        Requests requests;
        for (int k = 1; k <= 12; ++k)
            requests.push_back(verb + "Option1(" + std::to_string(k) + ")");
        requests.push_back(verb + "Label5");
        return requests;
    }

    static Requests hidingHelp() { return helpVisibility(false); }
    static Requests showingHelp() { return helpVisibility(true); }

    static Requests joined(std::initializer_list<Requests> parts)
    {
        Requests all;
        for (const Requests &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    static bool contains(const Requests &requests, const std::string &request)
    {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }
};

inline const std::string victoryRequest = "Label4 := \"  ... Bravo , vous avez gagné !!!\"";
inline const std::string questionRequest = "ask \"voulez vous rejouer\" \"bravo\"";
