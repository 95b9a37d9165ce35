/*
 * Turns the selected list entry into rows of texture files, their sources and thumbnails for the
 * inspector pane. Show is the hub: a change of entry, options, language or visibility ends there,
 * and it either renders a kept lookup or queues one with the worker. Results come back through the
 * inbox on the window's thread, so the rows and both caches need no lock. Two counters sort out
 * late work: the ticket stops jobs of an earlier selection, and the generation drops results made
 * with earlier folders or options.
 */
#include "present/sources_pane.h"

#include <algorithm>
#include <array>
#include <set>

#include "app/app_state.h"
#include "app/map_kinds.h"
#include "extract/extract_command.h"
#include "present/display_text.h"
#include "present/window_texts.h"
#include "support/path_separator.h"
#include "support/text_1252.h"

// Where the worker's results go: the presenter while it lives, nothing after.
// Both are used on the window's thread only.
struct c_inspectorPresenter::c_inbox {
    c_inspectorPresenter* presenter = nullptr;
    c_windowThreadPort* thread = nullptr;
};

namespace {

// The entry is left out of the key because the kept inspections are already keyed by it. The line
// breaks keep neighbouring folders apart: "a" followed by "bc" gives another key than "ab"
// followed by "c".
std::string RequestKey(const c_extractRequest& request)
{
    std::string key = request.gameData + '\n' + request.workData + '\n';
    for (const bool kind : request.kinds) {
        key += kind ? '1' : '0';
    }
    for (const bool grouping : {request.byNif, request.byTextures, request.meshes}) {
        key += grouping ? '1' : '0';
    }
    for (const c_place& place : request.places) {
        key += '\n' + place.folder;
    }
    return key;
}

// Small textures are blown up by whole steps, so that their pixels stay sharp; the alpha
// channel is not shown: normal maps keep their height and glow maps their mask there, and
// the colours are what the eye looks for.
c_thumbnail Shown(const c_thumbnail& image)
{
    const int side = std::max(image.width, image.height);
    // The division rounds down, so an enlarged image stays within the square: a side of 20 gives
    // factor 3 and 60 pixels. A side above 64 would give 0, which max raises to 1, and an empty
    // image skips the division by zero.
    const int factor = side > 0 ? std::max(1, c_inspectorPresenter::kPreviewSide / side) : 1;
    c_thumbnail shown;
    shown.width = image.width * factor;
    shown.height = image.height * factor;
    shown.rgba.resize(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // With factor 3, target columns 0 to 2 read source column 0, and 3 to 5 read column 1.
            const std::size_t from = (static_cast<std::size_t>(y / factor) * static_cast<std::size_t>(image.width) +
                                      static_cast<std::size_t>(x / factor)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(x)) * 4;
            std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(from), 3, shown.rgba.begin() + static_cast<std::ptrdiff_t>(to));
            shown.rgba[to + 3] = 0xFF;
        }
    }
    return shown;
}

}  // namespace

c_inspectorPresenter::c_inspectorPresenter(c_inspectorPort& inspector, c_windowThreadPort& thread)
    : port(inspector), inbox(std::make_shared<c_inbox>())
{
    // The inbox is filled before the worker is made, since the worker starts its thread at once.
    inbox->presenter = this;
    inbox->thread = &thread;
    // The worker's thread hands each result to the window's thread; a result that arrives
    // after the presenter has gone is dropped there.
    const auto post = [box = std::weak_ptr<c_inbox>(inbox)](std::function<void(c_inspectorPresenter&)> deliver) {
        // This lock, on the worker's thread, only serves to reach the thread port; the second one,
        // inside the posted call, decides whether the presenter is still there. Capturing a weak
        // pointer keeps waiting calls from holding the inbox open.
        const std::shared_ptr<c_inbox> alive = box.lock();
        if (!alive) {
            return;
        }
        alive->thread->Post([box, deliver = std::move(deliver)] {
            const std::shared_ptr<c_inbox> open = box.lock();
            if (open && open->presenter != nullptr) {
                deliver(*open->presenter);
            }
        });
    };
    worker = std::make_unique<c_inspectorWorker>(
        [post](std::uint64_t resultGeneration, c_inspection inspection) {
            post([resultGeneration, inspection = std::move(inspection)](c_inspectorPresenter& presenter) {
                presenter.Inspected(resultGeneration, inspection);
            });
        },
        [post](std::uint64_t resultGeneration, std::string key, c_preview preview) {
            post([resultGeneration, key = std::move(key), preview = std::move(preview)](c_inspectorPresenter& presenter) mutable {
                presenter.Decoded(resultGeneration, key, std::move(preview));
            });
        });
}

c_inspectorPresenter::~c_inspectorPresenter()
{
    // Joining the worker's thread first means that no result is posted while the inbox closes;
    // calls still waiting for the window's thread then find it gone.
    worker.reset();
    inbox->presenter = nullptr;
}

void c_inspectorPresenter::Inspect(const std::string& listEntry)
{
    entry = listEntry;
    Show();
}

void c_inspectorPresenter::Reinspect()
{
    Show();
}

void c_inspectorPresenter::Forget()
{
    inspections.clear();
    previews.clear();
    requestKey.clear();
    // Show returns early while the pane is hidden or no entry is selected, so the count has to
    // grow here too. The new number also makes the worker read the archive directories anew.
    ++generation;
    Show();
}

void c_inspectorPresenter::Relabel()
{
    port.Relabel();
    // Reasons are made in the language of their time; they are made again.
    std::erase_if(previews, [](const auto& preview) { return !preview.second.reason.empty(); });
    Show();
}

void c_inspectorPresenter::SetShown(bool isShown)
{
    shown = isShown;
    Show();
}

std::string c_inspectorPresenter::HeaderText(int column) const
{
    static constexpr std::array<c_text, kColumnCount> headers = {c_text::inspectorPreview, c_text::inspectorFile,
                                                                  c_text::inspectorKind, c_text::inspectorSource};
    return WindowText(headers.at(static_cast<std::size_t>(column)));
}

void c_inspectorPresenter::Show()
{
    if (!shown) {
        return;
    }
    // Drawn even when nothing is looked up afterwards, so that jobs for the earlier entry stop.
    worker->NewTicket();
    rows.clear();
    titleTip = DisplayText(entry);
    if (entry.empty()) {
        title = WindowText(c_text::inspectorHint);
        port.Changed();
        return;
    }
    const c_extractRequest request = InspectionRequest(entry);
    // SourceText resolves a source's place index against this list, so it is set before Render
    // runs.
    places = request.places;
    const std::string key = RequestKey(request);
    if (key != requestKey) {
        // Thumbnails stay, since they are kept per file and do not depend on the options; only the
        // lookups and the results under way go.
        requestKey = key;
        inspections.clear();
        ++generation;
    }
    if (const auto found = inspections.find(entry); found != inspections.end()) {
        Render(found->second);
        // Thumbnails that the stopped job of an earlier selection left undone are asked for again
        // here.
        RequestThumbnails(found->second);
        return;
    }
    title = FormatText(c_text::inspectorLookingUp, {DisplayText(FileNameOf(entry))});
    port.Changed();
    worker->Inspect(worker->Ticket(), generation, request);
}

std::string c_inspectorPresenter::SourceText(const c_textureSource& source) const
{
    // "loose:" and the path below the game's Data folder, the archive's file name, or "missing".
    if (source.file.empty()) {
        return WindowText(c_text::sourceMissing);
    }
    // Through a Mod Organizer instance: the place, then the archive or the path below it.
    if (source.place && *source.place < places.size()) {
        const c_place& place = places[*source.place];
        // substr throws when it starts past the end, hence the min. Folder "m/a/" and file
        // "m/a/textures/x.dds" leave "textures/x.dds", which is then shown with backslashes.
        std::string where = source.record.empty() ? source.file.substr(std::min(place.folder.size(), source.file.size()))
                                                  : FileNameOf(source.file);
        std::replace(where.begin(), where.end(), '/', '\\');
        return FormatText(c_text::mo2PlaceSource, {DisplayText(place.name), DisplayText(where)});
    }
    if (!source.record.empty()) {
        return DisplayText(FileNameOf(source.file));
    }
    // The game's folder as the settings hold it, maybe without its final separator, and on
    // Windows in either separator and any letter case.
    const std::string& game = c_appState.OblivionData;
    const std::string data = game.empty() ? game : WithSeparator(game);
    const bool below = PathStartsWithFolder(source.file, data);
    std::string path = DisplayText(below ? source.file.substr(data.size()) : source.file);
    std::replace(path.begin(), path.end(), '\\', '/');
    return FormatText(c_text::sourceLoose, {path});
}

void c_inspectorPresenter::Render(const c_inspection& inspection)
{
    const std::string name = DisplayText(FileNameOf(inspection.entry));
    // The unreadable case is tested first, because such a NIF with no sources would otherwise pass
    // for one without textures.
    if (!inspection.unreadable.empty()) {
        title = FormatText(c_text::inspectorUnreadable, {name, DisplayText(inspection.unreadable)});
    } else if (inspection.sources.empty()) {
        title = FormatText(c_text::inspectorNoTextures, {name});
    } else {
        title = name;
    }
    rows.clear();
    for (const c_textureSource& source : inspection.sources) {
        const c_mapKind& kind = MapKinds()[source.kind];
        c_inspectorRow row;
        // SourceKey holds a line break even for a missing file, so the key is left empty here:
        // Preview and PreviewText test for that.
        if (!source.file.empty()) {
            row.previewKey = SourceKey(source);
        }
        row.file = Utf8FromWindows1252(KindFileName(source.texture, kind));
        row.kind = Lang(kind.labelGerman, kind.labelEnglish);
        row.source = SourceText(source);
        row.sourceTip = DisplayText(source.file) + (source.record.empty() ? std::string() : "\n" + Utf8FromWindows1252(source.record));
        rows.push_back(std::move(row));
    }
    port.Changed();
}

// The pointer leads into the previews map and lasts as long as that entry: other thumbnails being
// added do not disturb it, but Forget ends it.
const c_thumbnail* c_inspectorPresenter::Preview(int row) const
{
    const std::string& key = Row(row).previewKey;
    const auto found = key.empty() ? previews.end() : previews.find(key);
    return found == previews.end() || !found->second.image ? nullptr : &*found->second.image;
}

std::string c_inspectorPresenter::PreviewText(int row) const
{
    const std::string& key = Row(row).previewKey;
    if (key.empty()) {
        return {};
    }
    const auto found = previews.find(key);
    return found == previews.end() ? std::string("…") : DisplayText(found->second.reason);
}

void c_inspectorPresenter::RequestThumbnails(const c_inspection& inspection)
{
    std::vector<c_textureSource> wanted;
    std::set<std::string> keys;
    for (const c_textureSource& source : inspection.sources) {
        const std::string key = SourceKey(source);
        // The insert comes last, so that only wanted files enter the set. Two rows with the same
        // file ask for one thumbnail, and Decoded then updates both.
        if (!source.file.empty() && !previews.contains(key) && keys.insert(key).second) {
            wanted.push_back(source);
        }
    }
    if (!wanted.empty()) {
        worker->Decode(worker->Ticket(), generation, std::move(wanted), c_appState.language);
    }
}

void c_inspectorPresenter::Inspected(std::uint64_t inspectionGeneration, const c_inspection& inspection)
{
    if (inspectionGeneration != generation) {
        return;
    }
    // Kept even when another entry is selected by now, so that going back to this one needs no
    // second lookup.
    const c_inspection& kept = inspections[inspection.entry] = inspection;
    if (inspection.entry == entry && shown) {
        Render(kept);
        RequestThumbnails(kept);
    }
}

void c_inspectorPresenter::Decoded(std::uint64_t previewGeneration, const std::string& key, c_preview preview)
{
    if (previewGeneration != generation) {
        return;
    }
    if (preview.image) {
        preview.image = Shown(*preview.image);
    }
    previews[key] = std::move(preview);
    // The rows may belong to another entry by now; if none of them uses this file, the thumbnail
    // just stays in the cache.
    for (int row = 0; row < RowCount(); ++row) {
        if (rows[static_cast<std::size_t>(row)].previewKey == key) {
            port.PreviewChanged(row);
        }
    }
}
