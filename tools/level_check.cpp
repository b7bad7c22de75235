/*
 * Plays a level twice in one session, first as it starts and then, after a reload, with its parts
 * at the solution, and writes what it finds into a LevelReport. PlayGo runs one attempt frame by
 * frame and says how it ended; CheckPlays compares both endings with what a sound level should
 * give. The elements' triggered flags and the ball counts are read from the live level and game,
 * so they must be taken after the second play and before anything reloads. CheckLevel wraps it all
 * and turns exceptions into faults.
 */
#include "tools/level_check.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "elements/bomb_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/waypoint_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/resources/content_error.h"

namespace ballroute {
namespace {

struct Play {
    enum class End { Won, Failed, Refused, TimedOut };
    // Stands unless a frame sees another ending, so PlayGo does not have to set it when its frames
    // run out.
    End end = End::TimedOut;
    double seconds = 0.0;  // from Go to the end
    int escaped = 0;
};

// Presses Go and runs frames until the level is won or lost, Go is refused (a part blocks a
// turret: the game takes Go back), or the time limit.
Play PlayGo(LevelSession& session, double timeLimitSeconds) {
    GameManager& game = session.game();
    Play play;
    std::vector<EscapeTriggerController*> triggers;
    session.level().gameObject().GetComponentsInChildren(triggers, true);
    // Kept so that every subscription can be ended: the handlers refer to the local play and must
    // not outlive this call. The Ref tells whether a trigger still exists by then.
    std::vector<std::pair<platform::Ref<EscapeTriggerController>, platform::Event<>::Token>> listening;
    for (EscapeTriggerController* trigger : triggers)
        listening.emplace_back(trigger, trigger->ballEscaped.Subscribe([&play] { play.escaped += 1; }));

    const double goAt = session.seconds();
    game.play.OnGoButtonPressed();
    // Frames are 1/60 s of simulated time, so a limit of 30 s is 1800 frames, however long they
    // take to run.
    const long frames = std::lround(timeLimitSeconds * 60.0);
    for (long frame = 0; frame < frames; ++frame) {
        session.RunFrame();
        // The order matters: a button that is no longer pressed counts as a refusal only when the
        // level is neither won nor lost. While nothing has ended, continue skips the break below.
        if (game.play.levelCompleted) play.end = Play::End::Won;
        else if (game.play.levelFailed) play.end = Play::End::Failed;
        else if (!game.play.goButtonPressed) play.end = Play::End::Refused;
        else continue;
        break;
    }
    play.seconds = session.seconds() - goAt;
    for (auto& [trigger, token] : listening)
        if (trigger) trigger->ballEscaped.Unsubscribe(token);
    return play;
}

std::string Number(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// The conditions of the first group that the parts, once set, do not meet: "Arm reads 0 for 360".
std::string UnmetConditions(const LevelController& level) {
    // Needs a first completion group whose conditions all have a part. SetPartsToSolution throws
    // when that is not so, and therefore has to run before this.
    std::string unmet;
    for (const auto& condition : level.completionConditionGroups.front().condition) {
        const float value = condition.part->GetPartPositionValue();
        // Uses the level's own comparison, so a part is not reported for a difference that the
        // level accepts.
        if (LevelController::IsApproximately(value, condition.completionValue)) continue;
        if (!unmet.empty()) unmet += ", ";
        unmet += condition.part->gameObject().name() + " reads " + Number(value, 3) + " for " +
                 Number(condition.completionValue, 3);
    }
    return unmet.empty() ? "each part reads its value, so another rule of the level" : unmet;
}

// Works for any element with a hasBeenTriggered flag. An empty reference counts as not touched, so
// among the waypoints it would show up as missed.
template <class Element>
int TouchedCount(const std::vector<platform::Ref<Element>>& elements) {
    int touched = 0;
    for (const auto& element : elements) touched += element && element->hasBeenTriggered;
    return touched;
}

// What the solution's balls met: no bomb, every waypoint, and the gems they collected.
void CheckElementsMet(const LevelController& level, LevelReport& report) {
    const int bombsHit = TouchedCount(level.bombs);
    if (bombsHit > 0)
        report.faults.push_back("a ball hits a bomb at the solution (" + std::to_string(bombsHit) + " of " +
                                std::to_string(level.bombs.size()) + " bombs)");
    const int waypoints = static_cast<int>(level.waypoints.size());
    const int waypointsMissed = waypoints - TouchedCount(level.waypoints);
    if (waypointsMissed > 0)
        report.faults.push_back(std::to_string(waypointsMissed) + " of the " + std::to_string(waypoints) +
                                " waypoints are missed at the solution");
    report.gems = static_cast<int>(level.gems.size());
    report.gemsCollected = TouchedCount(level.gems);
}

// Quotes the reason on the game's fail panel, or falls back to a plain phrase when the game has no
// such text.
std::string FailureText(const GameManager& game) {
    return game.play.failSubText ? "\"" + game.play.failSubText->text + "\"" : "the level failed";
}

void CheckPlays(LevelSession& session, const CatalogueLevel& catalogueLevel, const LevelCheckSettings& settings,
                LevelReport& report) {
    session.Start(catalogueLevel);
    GameManager& game = session.game();

    // Asked before Go is pressed, while the parts still stand as the level was loaded.
    if (session.level().AreCompletionConditionsMet()) report.faults.push_back("the parts count as solved at the start");
    const Play atStart = PlayGo(session, settings.timeLimitSeconds);
    // Only a win is a fault here. The other endings are what a level should give and are just
    // noted in the report.
    switch (atStart.end) {
        case Play::End::Won:
            report.faults.push_back("Go at the start wins, after " + Number(atStart.seconds, 1) + " s");
            break;
        case Play::End::Failed: report.atStart = "fails: " + FailureText(game); break;
        case Play::End::Refused: report.atStart = "refused"; break;
        case Play::End::TimedOut: report.atStart = "times out"; break;
    }

    session.Reload();
    // Copied to the report only after SetPartsToSolution has succeeded. If that throws, the
    // report's ballCount stays absent, which marks the solution's play as never run.
    const int ballCount = session.level().ballCount;
    session.SetPartsToSolution();
    report.ballCount = ballCount;
    // Does not stop the check: Go is still pressed, so the report also tells how the play ends.
    if (!session.level().AreCompletionConditionsMet())
        report.faults.push_back("the parts at the first completion group do not count as solved (" +
                                UnmetConditions(session.level()) + ")");
    const Play solved = PlayGo(session, settings.timeLimitSeconds);
    // Fetched afresh from the session, as the reload above loaded the level again; a reference
    // from the first play must not be used here.
    const LevelController& level = session.level();
    report.fired = game.play.ballsFiredThisLevel;
    report.captured = level.ballCapturedInHoleCount + level.ballCapturedByReceiverCount;
    report.escaped = solved.escaped;
    CheckElementsMet(level, report);
    switch (solved.end) {
        case Play::End::Won: report.secondsToWin = solved.seconds; break;
        case Play::End::Failed:
            report.faults.push_back("Go at the solution fails after " + Number(solved.seconds, 1) + " s: " +
                                    FailureText(game));
            break;
        case Play::End::Refused: report.faults.push_back("Go at the solution is refused: a part blocks a turret"); break;
        case Play::End::TimedOut:
            report.faults.push_back("Go at the solution does not win within " + Number(settings.timeLimitSeconds, 0) +
                                    " s");
            break;
    }
    // With a share of 0.02, 2 escapes of 100 fired balls pass and 3 do not. Of 40 balls the limit
    // is 0.8, so a single escape is already a fault.
    if (report.escaped > settings.maxEscapedShare * report.fired)
        report.faults.push_back(std::to_string(report.escaped) + " of the " + std::to_string(report.fired) +
                                " fired balls escape at the solution, more than " +
                                Number(settings.maxEscapedShare * 100.0, 0) + "%");
}

}  // namespace

// What was filled in before an exception stays in the report, next to the fault that the exception
// became.
LevelReport CheckLevel(const LevelSession::Settings& sessionSettings, const CatalogueLevel& level,
                       const LevelCheckSettings& settings) {
    LevelReport report;
    report.level = LevelName(level);
    const auto wallStart = std::chrono::steady_clock::now();
    // Declared outside the try so that the simulated time can still be read after a failed play.
    // It stays null when the session could not be made.
    std::unique_ptr<LevelSession> session;
    try {
        session = std::make_unique<LevelSession>(sessionSettings);
        CheckPlays(*session, level, settings, report);
    } catch (const platform::ContentError& e) {
        report.faults.push_back(std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        report.faults.push_back(e.what());
    }
    if (session) report.simulatedSeconds = session->seconds();
    // Closed before the clock is read, so that wallSeconds includes taking the session down.
    session.reset();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace ballroute
