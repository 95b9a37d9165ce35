#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/place.h"
#include "bsa/archive_directories.h"
#include "bsa/bsa_file.h"
#include "support/folder_listing.h"

// What one extraction reads once and then looks up by hash: each archive's directory (from
// the directories the command has read), the loose textures of every place of its stack
// and the archives each place holds. It lives for one extraction.
class c_extractionCache {
public:
    // stack: the places the game sees merged into its Data folder, highest priority first,
    // the game's Data folder last.
    c_extractionCache(std::vector<c_place> stack, c_archiveDirectories& archiveDirectories)
        : places(std::move(stack)), directories(archiveDirectories)
    {
    }

    // The records of one archive whose names end in "dds" or "nif", by their full path
    // with the Windows-1252 letters folded; each list in archive order.
    struct c_archiveIndex {
        const CObBsaFile* archive = nullptr;
        // Opened by the first entry read and kept open for the rest of the extraction.
        CObFile file;
        std::unordered_map<std::string, std::vector<CObBsaFileRecord*>> dds;
        std::unordered_map<std::string, std::vector<CObBsaFileRecord*>> nif;
        std::unordered_map<const CObBsaFileRecord*, std::size_t> order;
        bool hasDds = false;
        std::optional<std::size_t> place;  // the place the archive lies in
    };

    c_archiveIndex& Archive(const std::string& archivePath);

    // An archive file directly in a place's folder.
    struct c_stackArchive {
        std::string key;  // its file name as NameKey folds it
        std::string path;
    };
    // The archives the game sees: those of every place in stack order, each place's in
    // listing order. An archive whose name a place above holds too is hidden by that one.
    const std::vector<c_stackArchive>& StackArchives();
    // The path of the archive the game sees under that file name (found without regard to
    // case); joined to the game's Data folder when there is none.
    const std::string& DataArchivePath(const std::string& fileName);

    // A loose file below the textures folder of a place.
    struct c_looseFile {
        std::string path;
        std::size_t place = 0;
    };
    // The loose file below the textures folders that a texture path names (as the NIF
    // stores it), found without regard to case: the first place's that has one, the first
    // one in its listing order.
    std::optional<c_looseFile> FindLooseTexture(const std::string& texturePath);
    // A map of a found loose texture (mapPath as the NIF spells it), found without regard
    // to case and looked up through the stack as the texture is; in the texture's own
    // place only the file in the texture's folder counts.
    std::optional<c_looseFile> FindLooseMap(const c_looseFile& foundTexture, const std::string& mapPath);

    // The first place whose folder holds the path; none when no place does.
    std::optional<std::size_t> PlaceHolding(const std::string& path) const;
    const std::vector<c_place>& Places() const { return places; }

private:
    std::vector<c_place> places;
    c_archiveDirectories& directories;
    // Each place's folder as listed once, for its archives and its textures folder.
    std::vector<std::optional<std::vector<c_listedEntry>>> placeEntries;
    std::unordered_map<std::string, std::unique_ptr<c_archiveIndex>> archives;
    std::optional<std::vector<c_stackArchive>> stackArchives;
    std::unordered_map<std::string, std::string> archivePaths;  // by the file name asked for
    // Every loose file below the places' textures folders by its folded relative path;
    // names that differ only in case share a key, in stack order and then listing order.
    std::optional<std::unordered_map<std::string, std::vector<c_looseFile>>> looseTextures;

    const std::vector<c_listedEntry>& PlaceEntries(std::size_t place);
    const std::vector<c_looseFile>* LooseFilesNamed(const std::string& texturePath);

    void ListLooseTextures();
};
