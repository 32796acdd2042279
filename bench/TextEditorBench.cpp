// The text object's in-place editor over texts of 1 KB, 100 KB and 1 MiB
// (UTF-8, paragraphs of some 60 bytes), Latin alone, with every other
// paragraph Hebrew, and digits and signs alone (no paragraph with a
// direction of its own): a key typed in the middle of the text until the editor
// has drawn it (a letter, then a Backspace, in turn), the editor opened on the
// text (the double-click), and the text's control made (a label opened, its
// background layout included). Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>

#include "bench/BenchRuns.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"

namespace {

enum class Script { kLatin, kMixed, kNeutral };

const wxString& LatinParagraph() {
    static const wxString paragraph = "Track 12: the notes of a disc, written out on its label.";
    return paragraph;
}

const wxString& NeutralParagraph() {
    static const wxString paragraph = "12 03:45 2026-12-16 100.5 / 7 (1) 48 000 - 33 # 9";
    return paragraph;
}

const wxString& HebrewParagraph() {
    static const wxString paragraph = wxString::FromUTF8(
        "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D6\u05D4 \u05E9\u05D9\u05E8 "
        "\u05E2\u05DC \u05D4\u05EA\u05E7\u05DC\u05D9\u05D8 12");
    return paragraph;
}

// Paragraphs until the text holds `bytes` of UTF-8.
wxString MakeText(size_t bytes, Script script) {
    wxString text;
    size_t size = 0;
    for (int i = 0;; ++i) {
        const wxString& paragraph = script == Script::kNeutral               ? NeutralParagraph()
                                    : script == Script::kMixed && i % 2 == 1 ? HebrewParagraph()
                                                                             : LatinParagraph();
        const size_t next = paragraph.utf8_str().length() + 1;
        if (size + next > bytes) {
            break;
        }
        text << paragraph << '\n';
        size += next;
    }
    return text;
}

// Runs the main loop until nothing is left to do, the editor's layout and
// drawing included.
void Settle() {
    wxTheApp->Yield(true);
}

// A window holding the canvas the text controls belong to.
struct Scene {
    Scene() {
        frame = new wxFrame(nullptr, wxID_ANY, "editor bench", wxPoint(0, 0), wxSize(900, 700));
        canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(900, 700));
        frame->Show();
        Settle();
    }
    ~Scene() {
        selectedObject = nullptr;
        commandHistory.Clear();
        frame->Destroy();
        Settle();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::unique_ptr<TextObject> MakeObject(const wxString& text) const {
        auto object =
            std::make_unique<TextObject>(text, canvas, 1, wxPoint(450, 350), wxSize(500, 400));
        object->font = wxFontInfo(12).FaceName("DejaVu Sans");
        object->ApplyCharacterStyle(wxNullColour);
        return object;
    }

    // The same with its editor open and drawn.
    std::unique_ptr<TextObject> MakeEditedObject(const wxString& text) const {
        std::unique_ptr<TextObject> object = MakeObject(text);
        object->BeginEdit();
        Settle();
        return object;
    }

    wxFrame* frame;    // destroyed by wx, with the canvas
    wxWindow* canvas;  // the parent of the text controls
};

void Label(benchmark::State& state, const wxString& text) {
    state.counters["KB"] = static_cast<double>(text.utf8_str().length()) / 1024.0;
    state.counters["paragraphs"] = static_cast<double>(text.Freq('\n'));
}

void BM_KeyToEditorDrawn(benchmark::State& state, size_t bytes, Script script) {
    const wxString text = MakeText(bytes, script);
    Label(state, text);
    Scene scene;
    std::unique_ptr<TextObject> object = scene.MakeEditedObject(text);
    wxTextCtrl* editor = object->GetTextCtrl();
    // Into the middle of a paragraph in the middle of the text: a Hebrew one
    // in the mixed text.
    const long middle = editor->GetLastPosition() / 2;
    long at = text.find('\n', static_cast<size_t>(middle)) + 1;
    if (script == Script::kMixed && text.Mid(static_cast<size_t>(at), 1) == "T") {
        at = text.find('\n', static_cast<size_t>(at)) + 1;
    }
    at += 5;
    editor->SetInsertionPoint(at);
    const wxString letter = script == Script::kMixed     ? wxString::FromUTF8("\u05D0")
                            : script == Script::kNeutral ? wxString("7")
                                                         : wxString("x");
    bool typed = false;
    for (auto _ : state) {
        if (!typed) {
            editor->WriteText(letter);
        } else {
            editor->Remove(at, at + 1);
        }
        typed = !typed;
        editor->Update();
        Settle();
    }
    object->EndEdit();
}

// The whole text copied inside the editor and pasted over itself: the
// toolkit hands a paste of styled text to the buffer as one insertion per run
// of style (a right-to-left paragraph's tag), and the editor's undo makes one
// step of them all.
void BM_PasteToEditorDrawn(benchmark::State& state, size_t bytes, Script script) {
    const wxString text = MakeText(bytes, script);
    Label(state, text);
    Scene scene;
    std::unique_ptr<TextObject> object = scene.MakeEditedObject(text);
    wxTextCtrl* editor = object->GetTextCtrl();
    editor->SelectAll();
    editor->Copy();
    Settle();
    for (auto _ : state) {
        editor->SelectAll();
        editor->Paste();
        editor->Update();
        Settle();
    }
    if (editor->GetValue() != text) {
        state.SkipWithError("the paste did not give the text back");
    }
    object->EndEdit();
}

void BM_EditorOpened(benchmark::State& state, size_t bytes, Script script) {
    const wxString text = MakeText(bytes, script);
    Label(state, text);
    Scene scene;
    std::unique_ptr<TextObject> object = scene.MakeObject(text);
    Settle();
    for (auto _ : state) {
        object->BeginEdit();
        object->GetTextCtrl()->Update();
        Settle();
        state.PauseTiming();
        object->EndEdit();
        Settle();
        state.ResumeTiming();
    }
}

void BM_ControlMade(benchmark::State& state, size_t bytes, Script script) {
    const wxString text = MakeText(bytes, script);
    Label(state, text);
    Scene scene;
    for (auto _ : state) {
        std::unique_ptr<TextObject> object = scene.MakeObject(text);
        Settle();
        state.PauseTiming();
        object.reset();
        Settle();
        state.ResumeTiming();
    }
}

constexpr size_t kKB = 1024;
constexpr size_t kMiB = 1024 * 1024;

// Opening takes rounds in proportion to the text: fewer for the long texts.
// A key takes the same rounds at every length, enough for GTK's own
// per-key work to show rather than the first round's.
#define EDITOR_BENCHMARKS(function, shortRounds, middleRounds, longRounds) \
    BENCHMARK_CAPTURE(function, latin_1KB, kKB, Script::kLatin)            \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(shortRounds));                      \
    BENCHMARK_CAPTURE(function, mixed_1KB, kKB, Script::kMixed)            \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(shortRounds));                      \
    BENCHMARK_CAPTURE(function, latin_100KB, 100 * kKB, Script::kLatin)    \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(middleRounds));                     \
    BENCHMARK_CAPTURE(function, mixed_100KB, 100 * kKB, Script::kMixed)    \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(middleRounds));                     \
    BENCHMARK_CAPTURE(function, latin_1MiB, kMiB, Script::kLatin)          \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(longRounds));                       \
    BENCHMARK_CAPTURE(function, mixed_1MiB, kMiB, Script::kMixed)          \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(longRounds));                       \
    BENCHMARK_CAPTURE(function, neutral_1KB, kKB, Script::kNeutral)        \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(shortRounds));                      \
    BENCHMARK_CAPTURE(function, neutral_1MiB, kMiB, Script::kNeutral)      \
        ->Unit(benchmark::kMillisecond)                                    \
        ->Iterations(bench::Iterations(longRounds))

EDITOR_BENCHMARKS(BM_KeyToEditorDrawn, 400, 400, 400);
EDITOR_BENCHMARKS(BM_EditorOpened, 60, 20, 4);
EDITOR_BENCHMARKS(BM_ControlMade, 60, 20, 4);
EDITOR_BENCHMARKS(BM_PasteToEditorDrawn, 20, 4, 2);

}  // namespace
