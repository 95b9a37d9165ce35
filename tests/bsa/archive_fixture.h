/*
 * Carries the common steps of the archive tests: a test writes built bytes to disk, opens them
 * with CObBsaFile, and then judges the result through FullPaths or the last recorded error.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bsa/bsa_file.h"
#include "support/ob_error_handler.h"
#include "tests/support/temp_folder.h"
#include "tests/writers/bsa_writer.h"

// A temporary folder for archives and their extracted files, and a clean error record.
class ArchiveTest : public ::testing::Test {
protected:
    // The error handler outlives a single test, so an error left by an earlier one would otherwise
    // be taken for this one's.
    void SetUp() override { SystemErrorHandler().ClearErrors(); }

    std::string WriteArchive(const std::string& bytes, const std::string& name = "test.bsa")
    {
        return folder.Write(name, bytes);
    }

    static const CObError* LastError() { return SystemErrorHandler().GetLastError(); }

    static std::string LastMessage()
    {
        const CObError* error = LastError();
        // Empty text can mean no error or an error without a message; LastError tells the two
        // apart.
        return error == nullptr ? std::string() : error->GetMessage().str();
    }

    static std::vector<std::string> FullPaths(const CObBsaFile& archive)
    {
        std::vector<std::string> paths;
        ObBsaPosition position;
        // A fresh position starts at the first record, and null ends the walk.
        while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
            paths.emplace_back(record->GetFullPath());
        }
        return paths;
    }

    c_tempFolder folder;
};
