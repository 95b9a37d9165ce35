#include "extract/extract_command.h"

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/progress.h"
#include "app/status.h"
#include "app/window_system.h"
#include "app/working_folders.h"
#include "browse/nif_list.h"
#include "extract/extract_run.h"

namespace {

bool AnyKindRequested(const c_kindFlags& kinds)
{
    for (const bool kind : kinds) {
        if (kind) {
            return true;
        }
    }
    return false;
}

c_extractReport Run(const c_extractRequest& request)
{
    c_extractReport report;
    RunLongWork([&request, &report](c_progress& progress) { report = RunExtraction(request, progress); });
    return report;
}

// Everything of the settings but the entries.
c_extractRequest SettingsRequest()
{
    c_extractRequest request;
    request.gameData = c_appState.OblivionData;
    request.workData = c_appState.dataPath;
    request.tempFolder = c_appState.tempPath;
    request.kinds = RequestedKinds();
    request.byNif = c_appState.DirName != 0;
    request.byTextures = c_appState.DirTxtr != 0;
    request.meshes = c_appState.DirMesh != 0;
    request.language = c_appState.language;
    request.places = c_appState.places;
    return request;
}

}  // namespace

std::optional<std::string> ExtractRefusal(int rowCount, const c_extractRequest& request)
{
    const bool german = request.language == 7;
    if (rowCount == 0) {
        return german ? "Kein Eintrag in der Liste" : "There are no data in the list";
    }
    if (!AnyKindRequested(request.kinds)) {
        return german ? "Bitte eine Option auswählen" : "Please choose an option";
    }
    if (!request.byNif && !request.byTextures && !request.meshes) {
        return german ? "Bitte eine Gruppierung auswählen" : "Please choose a grouping";
    }
    return std::nullopt;
}

c_extractRequest InspectionRequest(const std::string& entry)
{
    c_extractRequest request = SettingsRequest();
    request.kinds[kBaseTexture] = true;
    request.entries = {entry};
    request.dryRun = true;
    return request;
}

c_extractRequest RequestFromSettings()
{
    c_extractRequest request = SettingsRequest();
    if (const c_nifList* list = c_appState.mainView) {
        request.entries = list->Entries();
    }
    return request;
}

std::string SummaryText(const c_extractRequest& request, const c_extractReport& report)
{
    const bool german = request.language == 7;
    if (report.cancelled) {
        return std::string(german ? "Abgebrochen nach " : "Cancelled after ") + std::to_string(report.entriesDone) +
               (german ? " von " : " of ") + std::to_string(request.entries.size()) +
               (german ? " Einträgen" : " entries");
    }
    if (report.writeFailures > 0) {
        return std::string(german ? "Nicht geschriebene Dateien: " : "Files not written: ") +
               std::to_string(report.writeFailures);
    }
    if (report.kindsFound == request.kinds) {
        return german ? "Fertig" : "Complete";
    }
    std::string message = german ? "Keine: " : "No: ";
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
        if (request.kinds[kind] != report.kindsFound[kind]) {
            message += german ? MapKinds()[kind].missingGerman : MapKinds()[kind].missingEnglish;
        }
    }
    return message;
}

void ExtractTextures()
{
    c_nifList* list = c_appState.mainView;
    if (list == nullptr) {
        return;
    }
    c_appState.txtrErrors.clear();
    c_appState.writeFailures = 0;
    // A refused working folder has been reported and the program asked to close.
    if (!CheckDataFolder() || !CheckTempFolder()) {
        return;
    }

    const c_extractRequest request = RequestFromSettings();
    const int count = list->RowCount();
    if (const std::optional<std::string> refusal = ExtractRefusal(count, request)) {
        SetStatus(*refusal);
        return;
    }
    if (count > 1) {
        const std::string question = std::to_string(count) + " " + Lang("Einträge extrahieren", "entries to be extracted");
        const bool yes = c_appState.mainFrm != nullptr && c_appState.mainFrm->AskYesNo(question, QuestionCaption());
        if (!yes) {
            SetStatus(Lang("Vorgang wurde abgegrochen", "Cancel operation"));
            return;
        }
    }
    KeepWaiting();
    c_extractReport report = Run(request);
    RestoreArrowCursor();

    c_appState.txtrErrors = std::move(report.errorLines);
    c_appState.writeFailures = report.writeFailures;
    SetStatus(SummaryText(request, report));
    if (!report.cancelled && !c_appState.txtrErrors.empty() && c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->ShowTextureErrors();
    }
}
