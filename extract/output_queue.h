#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bsa/bsa_copy.h"
#include "extract/output_files.h"
#include "extract/output_spellings.h"
#include "support/replacing_file.h"
#include "support/work_pool.h"

// One place a file goes to: a name below a root folder (made into a path by PathBelow).
struct c_destination {
    std::string root;
    std::string name;
};

// What became of one source handed to the workers. Read it once Finish has returned.
struct c_outputResult {
    std::string source;              // what was read, for messages
    std::string readProblem;         // why the source could not be read or inflated; empty when it could
    std::vector<c_written> written;  // one per destination, in the order given
};

// An archive entry to inflate once and write to each destination.
struct c_entryOutput {
    std::string source;
    c_storedEntry entry;
    std::vector<c_destination> destinations;
};

// The files an extraction writes, handed to a few worker threads while the extraction reads
// on: a worker inflates an archive entry (or reads a loose file) once and writes it to each
// of its destinations. A destination written twice ends as the later write leaves it.
class c_outputQueue {
public:
    // threads 0: one per core.
    explicit c_outputQueue(unsigned threads = 0);
    ~c_outputQueue();
    c_outputQueue(const c_outputQueue&) = delete;
    c_outputQueue& operator=(const c_outputQueue&) = delete;

    std::shared_ptr<const c_outputResult> Entry(std::string source, c_storedEntry entry,
                                                std::vector<c_destination> destinations);
    // Several entries, such as a run read in one go, as one task in the order given. One
    // result per entry.
    std::vector<std::shared_ptr<const c_outputResult>> Entries(std::vector<c_entryOutput> entries);
    std::shared_ptr<const c_outputResult> Bytes(std::string source, std::shared_ptr<const std::string> bytes,
                                                std::vector<c_destination> destinations);
    std::shared_ptr<const c_outputResult> File(std::string source, std::vector<c_destination> destinations);

    // Waits until every file handed out is written.
    void Finish();

private:
    // A destination made into its path where the writes are handed out, in their order.
    struct c_placedWrite {
        std::string root;
        c_pathBelow below;
        c_writeTicket ticket;
    };
    using c_placedWrites = std::vector<c_placedWrite>;

    c_placedWrites Place(const std::vector<c_destination>& destinations);
    static void WriteAll(c_outputResult& result, const c_placedWrites& writes, const std::string& bytes);
    std::function<void()> DecodeAndWrite(std::vector<c_entryOutput> entries,
                                         std::vector<std::shared_ptr<const c_outputResult>>& results);
    // Collects work and gives it to the pool a few files at a time.
    void Hand(std::function<void()> work);
    void HandPending();

    c_commitOrder order;
    c_outputSpellings spellings;
    c_knownFolders folders;
    std::vector<std::function<void()>> pending;  // not yet given to the pool
    c_workPool pool;
};
