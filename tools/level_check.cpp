#include "tools/level_check.h"

#include <algorithm>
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
#include "tools/sequence_play.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {

Play PlayGo(LevelSession& session, double timeLimitSeconds, SequencePlay* sequences) {
    GameManager& game = session.game();
    Play play;
    std::vector<EscapeTriggerController*> triggers;
    session.level().gameObject().GetComponentsInChildren(triggers, true);
    std::vector<std::pair<platform::Ref<EscapeTriggerController>, platform::Event<>::Token>> listening;
    for (EscapeTriggerController* trigger : triggers)
        listening.emplace_back(trigger, trigger->ballEscaped.Subscribe([&play] { play.escaped += 1; }));

    const double goAt = session.seconds();
    game.play.OnGoButtonPressed();
    const long frames = std::lround(timeLimitSeconds * 60.0);
    for (long frame = 0; frame < frames; ++frame) {
        session.RunFrame();
        if (sequences) sequences->Observe(session.level());
        if (game.play.levelCompleted) play.end = Play::End::Won;
        else if (game.play.levelFailed) play.end = Play::End::Failed;
        else if (!game.play.goButtonPressed && !(sequences && sequences->ResumeAtNextSequence(session)))
            play.end = Play::End::Refused;
        else continue;
        break;
    }
    play.seconds = session.seconds() - goAt;
    for (auto& [trigger, token] : listening)
        if (trigger) trigger->ballEscaped.Unsubscribe(token);
    return play;
}

namespace {

std::string Number(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// The conditions of the group that the parts, once set, do not meet: "Arm reads 0 for 360".
std::string UnmetConditions(const LevelController& level, std::size_t group) {
    std::string unmet;
    for (const auto& condition : level.completionConditionGroups[group].condition) {
        const float value = condition.part->GetPartPositionValue();
        if (LevelController::IsApproximately(value, condition.completionValue)) continue;
        if (!unmet.empty()) unmet += ", ";
        unmet += condition.part->gameObject().name() + " reads " + Number(value, 3) + " for " +
                 Number(condition.completionValue, 3);
    }
    return unmet.empty() ? "each part reads its value, so another rule of the level" : unmet;
}

template <class Element>
int TouchedCount(const std::vector<platform::Ref<Element>>& elements) {
    int touched = 0;
    for (const auto& element : elements) touched += element && element->hasBeenTriggered;
    return touched;
}

// What the solution's balls met: no bomb and every waypoint. fault takes each sentence.
template <class Fault>
void CheckElementsMet(const LevelController& level, const Fault& fault) {
    const int bombsHit = TouchedCount(level.bombs);
    if (bombsHit > 0)
        fault("a ball hits a bomb at the solution (" + std::to_string(bombsHit) + " of " +
              std::to_string(level.bombs.size()) + " bombs)");
    const int waypoints = static_cast<int>(level.waypoints.size());
    const int waypointsMissed = waypoints - TouchedCount(level.waypoints);
    if (waypointsMissed > 0)
        fault(std::to_string(waypointsMissed) + " of the " + std::to_string(waypoints) +
              " waypoints are missed at the solution");
}

std::string FailureText(const GameManager& game) {
    return game.play.failSubText ? "\"" + game.play.failSubText->text + "\"" : "the level failed";
}

// Go with the parts at one completion group, in a game where the level has just been loaded: the
// first group right after the play at the start (the game's retry), every later one in a game of
// its own, since a won play stores the next level as the one to load. The first group's play gives
// the report its numbers; the faults of a later group name it.
void CheckSolution(LevelSession& session, std::size_t group, const LevelCheckSettings& settings, LevelReport& report) {
    GameManager& game = session.game();
    const std::string prefix = group == 0 ? "" : "completion group " + std::to_string(group + 1) + ": ";
    auto fault = [&](const std::string& text) { report.faults.push_back(prefix + text); };
    const int ballCount = session.level().ballCount;
    session.SetPartsToSolution(group);
    if (group == 0) report.ballCount = ballCount;
    if (!session.level().AreCompletionConditionsMet())
        fault("the parts at the completion group do not count as solved (" + UnmetConditions(session.level(), group) +
              ")");
    SequencePlay sequences;
    const Play solved = PlayGo(session, settings.timeLimitSeconds, &sequences);
    const LevelController& level = session.level();
    const int fired = game.play.ballsFiredThisLevel;
    for (const std::string& text : sequences.faults()) fault(text);
    CheckElementsMet(level, fault);
    if (group == 0) {
        report.fired = fired;
        report.captured = level.ballCapturedInHoleCount + sequences.receiverCaptures();
        report.escaped = solved.escaped;
        report.gems = static_cast<int>(level.gems.size());
        report.gemsCollected = TouchedCount(level.gems);
        if (solved.end == Play::End::Won) report.secondsToWin = solved.seconds;
    }
    switch (solved.end) {
        case Play::End::Won: break;
        case Play::End::Failed:
            fault("Go at the solution fails after " + Number(solved.seconds, 1) + " s: " + FailureText(game));
            break;
        case Play::End::Refused: fault("Go at the solution is refused: a part blocks a turret"); break;
        case Play::End::TimedOut:
            fault("Go at the solution does not win within " + Number(settings.timeLimitSeconds, 0) + " s");
            break;
    }
    if (solved.escaped > settings.maxEscapedShare * fired)
        fault(std::to_string(solved.escaped) + " of the " + std::to_string(fired) +
              " fired balls escape at the solution, more than " + Number(settings.maxEscapedShare * 100.0, 0) + "%");
}

void CheckPlays(LevelSession& session, const LevelSession::Settings& sessionSettings,
                const CatalogueLevel& catalogueLevel, const LevelCheckSettings& settings, LevelReport& report) {
    session.Start(catalogueLevel);
    GameManager& game = session.game();
    report.ranges = ArrangementRanges(session.level(), settings.grid);
    report.parts = static_cast<int>(report.ranges.size());
    report.positions = PositionCount(report.ranges);
    report.tutorial = session.level().tutorial.get() != nullptr;
    report.sequences = session.level().sequenceCount + 1;

    if (session.level().AreCompletionConditionsMet()) report.faults.push_back("the parts count as solved at the start");
    const Play atStart = PlayGo(session, settings.timeLimitSeconds);
    switch (atStart.end) {
        case Play::End::Won:
            report.faults.push_back("Go at the start wins, after " + Number(atStart.seconds, 1) + " s");
            break;
        case Play::End::Failed: report.atStart = "fails: " + FailureText(game); break;
        case Play::End::Refused: report.atStart = "refused"; break;
        case Play::End::TimedOut: report.atStart = "times out"; break;
    }

    report.groups = static_cast<int>(session.level().completionConditionGroups.size());
    // A level without groups has no solution to play; the first group's play says so.
    session.Reload();
    CheckSolution(session, 0, settings, report);
    for (std::size_t group = 1; group < static_cast<std::size_t>(report.groups); ++group) {
        LevelSession fresh({sessionSettings.contentDir, sessionSettings.dataDir / ("group-" + std::to_string(group + 1))});
        fresh.Start(catalogueLevel);
        CheckSolution(fresh, group, settings, report);
    }
}

}  // namespace

LevelReport CheckLevel(const LevelSession::Settings& sessionSettings, const CatalogueLevel& level,
                       const LevelCheckSettings& settings) {
    LevelReport report;
    report.level = LevelName(level);
    report.folder = LevelFolder(level);
    const auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<LevelSession> session;
    try {
        session = std::make_unique<LevelSession>(sessionSettings);
        CheckPlays(*session, sessionSettings, level, settings, report);
    } catch (const platform::ContentError& e) {
        report.faults.push_back(std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        report.faults.push_back(e.what());
    }
    if (session) report.simulatedSeconds = session->seconds();
    session.reset();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace ballroute
