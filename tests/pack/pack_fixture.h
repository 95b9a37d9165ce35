#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"
#include "support/ob_error_handler.h"
#include "support/utf8_path.h"
#include "tests/support/temp_folder.h"
#include "tests/writers/game_data_writer.h"

// A folder to pack below a fresh temporary folder, and ways to look at what came out.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override { SystemErrorHandler().ClearErrors(); }

    // Writes a file below the folder to pack; relative is '/'-separated UTF-8.
    void Source(const std::string& relative, const std::string& contents)
    {
        ASSERT_TRUE(WriteLooseFile(source + "/" + relative, contents));
    }

    // Every file below folder: path below it ('/'-separated) to contents.
    static std::map<std::string, std::string> Tree(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        const std::filesystem::path root = PathFromUtf8(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                const std::u8string relative = std::filesystem::relative(entry.path(), root).generic_u8string();
                files[std::string(relative.begin(), relative.end())] = c_tempFolder::Read(Utf8FromPath(entry.path()));
            }
        }
        return files;
    }

    // Every record of an archive, read with the reader: path as stored to contents.
    static std::map<std::string, std::string> Extracted(const std::string& archivePath)
    {
        std::map<std::string, std::string> files;
        CObBsaFile archive;
        CObFile input;
        EXPECT_TRUE(archive.Open(archivePath.c_str()));
        ObBsaPosition position;
        while (const CObBsaFileRecord* record = archive.FindNextFile(position)) {
            std::string contents;
            EXPECT_TRUE(record->ReadEntry(contents, input)) << record->GetFullPath();
            files[record->GetFullPath()] = contents;
        }
        return files;
    }

    static std::string LastMessage()
    {
        const CObError* error = SystemErrorHandler().GetLastError();
        return error == nullptr ? std::string() : error->GetMessage().str();
    }

    c_tempFolder folder;
    const std::string source = folder.Path("source");
};
