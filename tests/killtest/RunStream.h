#pragma once

#include <string>
#include <vector>

class SettingLedger;

// One run of tower_sim as its standard output tells it, read line by line: the settings it
// reported written and the commits it reported go to the ledger; the rest is what the checks of
// a kill ask about the run.
class RunStream {
public:
    // `ledger` is borrowed and outlives the stream.
    explicit RunStream(SettingLedger& ledger) : _ledger(ledger) {}

    // One complete line of standard output (without its newline). A line that is not a JSON event
    // is noted as a fault.
    void read(const std::string& line);

    // The highest "frame" seen.
    long lastFrame() const { return _lastFrame; }
    bool launched() const { return _launched; }
    // The launch's upgrade of the player database is over ("boot" "loaded").
    bool upgradeOver() const { return _upgradeOver; }
    // The launch restored a backup left by an interrupted upgrade ("db_restore").
    bool restored() const { return _restored; }
    // The first screen found the databases unusable ("boot" "fatal").
    bool fatal() const { return _fatal; }
    const std::vector<std::string>& faults() const { return _faults; }

private:
    SettingLedger& _ledger;
    long _lastFrame = 0;
    long _lines = 0;
    bool _launched = false;
    bool _upgradeOver = false;
    bool _restored = false;
    bool _fatal = false;
    std::vector<std::string> _faults;
};
