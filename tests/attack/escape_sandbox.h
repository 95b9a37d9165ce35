#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A fresh folder <system temp>/qm-sandbox-XXXXXX holding the game's Data folder, the
// working Data folder and the temporary folder two levels down: f1/f2/Game/Data,
// f1/f2/Work/Data and f1/f2/Temp. A name that climbs out of them by up to four levels
// lands in Game, Work, f2, f1, the sandbox itself or the system's temporary folder, and
// the sandbox watches all of these.
//
// Seal records everything in the sandbox outside its output folders (the working Data
// folder, the temporary folder and those added) and the entries of the system's temporary
// folder that the hostile names could make; Escapes lists what appeared, changed or went
// missing since. At the end of its scope the sandbox is removed, together with whatever
// hostile-named entry appeared in the system's temporary folder meanwhile.
class c_escapeSandbox {
public:
    c_escapeSandbox();
    ~c_escapeSandbox();
    c_escapeSandbox(const c_escapeSandbox&) = delete;
    c_escapeSandbox& operator=(const c_escapeSandbox&) = delete;

    // False when the folders could not be made.
    bool Ready() const { return ready; }
    // The folders, without a trailing separator.
    std::string Game() const { return Inner() + "/Game/Data"; }
    std::string Work() const { return Inner() + "/Work/Data"; }
    std::string Temp() const { return Inner() + "/Temp"; }
    // Makes one more output folder below f2 and returns it.
    std::string AddOutput(const std::string& relative);

    void Seal();
    // One line per entry that appeared, changed or went missing outside the output folders.
    std::vector<std::string> Escapes() const;

private:
    std::string Inner() const { return root + "/f1/f2"; }
    std::map<std::string, std::string> Watched() const;
    std::set<std::string> HostileTemporaryEntries() const;
    void RemoveStrays() const;

    std::string root;
    bool ready = false;
    bool sealed = false;
    std::vector<std::string> outputs;
    std::map<std::string, std::string> sealedEntries;
    std::set<std::string> sealedTemporaryEntries;
};
