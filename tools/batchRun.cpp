// Several files in one run, and the streams each file's run prints on.
#include "batchRun.h"

#include "commands.h"
#include "reportPrinter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs one command over a list of files on a pool of threads and prints each file's output whole,
// in the order given. A worker takes the next index, captures its own thread's streams, calls
// runOnFile() and stores texts and status in that file's slot, while the calling thread waits for
// the slots in turn and prints them. The two sides meet in this pair of thread-local pointers:
// capturedStreams sets them, toolOut() and toolErr() read them, and null means the process's own
// stream.
thread_local std::FILE* theOut = nullptr;
thread_local std::FILE* theErr = nullptr;

std::string baseName(const std::string& inPath) {
    // Trailing slashes go first, so "maps/a.cgm/" gives "a.cgm". The loop leaves one character
    // standing, so "/" alone comes out as an empty name.
    std::string p = inPath;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The last part of a path without its extension.
std::string stemOf(const std::string& inPath) {
    const std::string name = baseName(inPath);
    const std::size_t dot = name.rfind('.');
    // A leading dot is part of the name: ".plan" stays whole, while "a.b.cgm" becomes "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A command other than info and text is taken for render. png leaves the switch by break, so the
// last line also serves as the fallback.
const char* extensionFor(const commandLine& inLine) {
    if (inLine.command == "info") return inLine.info.json ? ".json" : ".txt";
    if (inLine.command == "text") return ".cgc";
    switch (inLine.render.format) {
    case imageFormat::svg:
        return ".svg";
    case imageFormat::pdf:
        return ".pdf";
    case imageFormat::png:
        break;
    }
    return ".png";
}

// One file's slot in runBatch(). A worker fills it and the printing thread empties it, both under
// the same mutex; done tells that the other fields are ready.
struct fileRun {
    std::string out;
    std::string err;
    int status = 0;
    long reports = 0;
    bool done = false;
};

} // namespace

std::FILE* toolOut() { return theOut ? theOut : stdout; }
std::FILE* toolErr() { return theErr ? theErr : stderr; }

capturedStreams::capturedStreams() {
    // open_memstream keeps the addresses of the pointer and size members and updates them on flush
    // and close, so the object must stay where it is while the streams are open. Should it return
    // null, toolOut() falls back to stdout.
    myOut = open_memstream(&myOutText, &myOutSize);
    myErr = open_memstream(&myErrText, &myErrSize);
    theOut = myOut;
    theErr = myErr;
}

capturedStreams::~capturedStreams() {
    // Closing still writes to the buffers, so it has to come before they are freed. They are
    // malloc'ed by open_memstream and belong to the caller.
    close();
    std::free(myOutText);
    std::free(myErrText);
}

void capturedStreams::close() {
    // The redirection ends before the streams are closed, so toolOut() cannot hand out a closed
    // one. It must run on the thread that made the object; a second call finds null pointers and
    // closes nothing.
    theOut = nullptr;
    theErr = nullptr;
    if (myOut) std::fclose(myOut);
    if (myErr) std::fclose(myErr);
    myOut = myErr = nullptr;
}

std::size_t capturedStreams::errWritten() {
    if (!myErr) return myErrSize;
    // The size member is only current after a flush; once closed, it already holds the final
    // count.
    std::fflush(myErr);
    return myErrSize;
}

int jobsFor(int inAsked) {
    if (inAsked > 0) return inAsked;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() gives 0 when the number is unknown, which becomes one job; 96 cores
    // become 64.
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}

std::string outputInFolder(const commandLine& inLine, const std::string& inInput) {
    std::string folder = inLine.outdir;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + stemOf(inInput) + extensionFor(inLine);
}

int runOnFile(const commandLine& inLine, const std::string& inInput, const std::string& inOutput,
              long& outReports) {
    // The printer takes toolErr() as it is now, so any capture must be in place before this call.
    reportPrinter reports(toolErr(), inLine.quiet);
    if (inLine.inputs.size() > 1) reports.setPrefix(inInput + ": ");
    int status = 0;
    if (inLine.command == "dump") {
        status = dumpCommand(inLine.dump, reports);
    } else if (inLine.command == "info") {
        infoOptions o = inLine.info;
        o.input = inInput;
        if (!inOutput.empty()) o.output = inOutput;
        status = infoCommand(o, reports);
    } else if (inLine.command == "text") {
        textOptions o = inLine.text;
        o.input = inInput;
        if (!inOutput.empty()) o.output = inOutput;
        status = textCommand(o, reports);
    } else {
        renderOptions o = inLine.render;
        o.input = inInput;
        // several files are drawn side by side already, each a picture at a time
        o.jobs = inLine.inputs.size() > 1 ? 1 : jobsFor(inLine.jobs);
        if (!inOutput.empty()) o.output = inOutput;
        status = renderCommand(o, reports);
    }
    reports.finish();
    // A failure status from the command is kept as it is; only a 0 can be raised here.
    if (status == 0 && (reports.severe() > 0 || (inLine.strict && reports.reports() > 0)))
        status = 1;
    outReports = reports.reports();
    return status;
}

int runBatch(const commandLine& inLine) {
    const char* command = inLine.command.c_str();
    const std::vector<std::string>& files = inLine.inputs;
    std::vector<std::string> outputs(files.size());
    if (!inLine.outdir.empty()) {
        struct stat st {};
        if (stat(inLine.outdir.c_str(), &st) != 0 && mkdir(inLine.outdir.c_str(), 0777) != 0) {
            complain(command, "cannot make " + inLine.outdir + ": " + std::strerror(errno));
            return 1;
        }
        // Maps each output to the index of the first file that claims it. a/x.cgm and b/x.cgm
        // would both become DIR/x.png, so the second emplace fails and the run ends with 2 before
        // any thread has started.
        std::map<std::string, std::size_t> taken;
        for (std::size_t k = 0; k < files.size(); ++k) {
            outputs[k] = outputInFolder(inLine, files[k]);
            const auto known = taken.emplace(outputs[k], k);
            if (!known.second) {
                complain(command, files[known.first->second] + " and " + files[k] +
                                      " would both be written to " + outputs[k]);
                return 2;
            }
        }
    }

    // Sized once and never resized, so a worker's slot does not move while others are in use.
    std::vector<fileRun> runs(files.size());
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (;;) {
            // The atomic increment gives each index to one worker, whichever is free first.
            const std::size_t k = next++;
            if (k >= files.size()) return;
            capturedStreams streams;
            long reports = 0;
            const int status = runOnFile(inLine, files[k], outputs[k], reports);
            streams.close();
            // Taken only after the file is done, so the runs themselves are not held up by one
            // another. The streams are closed by then, which out() and err() need for complete
            // texts.
            const std::lock_guard<std::mutex> hold(lock);
            runs[k].out = streams.out();
            runs[k].err = streams.err();
            runs[k].status = status;
            runs[k].reports = reports;
            runs[k].done = true;
            finished.notify_all();
        }
    };
    const std::size_t threads =
        std::min(files.size(), static_cast<std::size_t>(jobsFor(inLine.jobs)));
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back(work);

    const bool several = files.size() > 1;
    const bool progress = several && isatty(STDERR_FILENO);
    int worst = 0;
    long failed = 0, reports = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        fileRun run;
        {
            std::unique_lock<std::mutex> hold(lock);
            // Files may finish in any order, but this waits for number k; later ones keep their
            // text in their slots. Testing done under the lock also covers a slot filled before
            // the wait began.
            finished.wait(hold, [&] { return runs[k].done; });
            // Moved out so that the slow writing below happens without the lock.
            run = std::move(runs[k]);
        }
        if (progress) std::fputs("\r\033[K", stderr);
        std::fwrite(run.out.data(), 1, run.out.size(), stdout);
        std::fflush(stdout);
        std::fwrite(run.err.data(), 1, run.err.size(), stderr);
        // The line ends in a carriage return, not a newline, so the next round can wipe it. After
        // file 1 of 3 it shows "1 of 3" and the name of the second file.
        if (progress && k + 1 < files.size())
            std::fprintf(stderr, "tavin %s: %zu of %zu files, %s\r", command, k + 1, files.size(),
                         reportPrinter::oneLine(baseName(files[k + 1]).c_str()).c_str());
        std::fflush(stderr);
        worst = std::max(worst, run.status);
        failed += run.status != 0;
        reports += run.reports;
    }
    // The workers hold references to the locals of this function, so they must end before it
    // returns.
    for (std::thread& t : workers)
        t.join();
    if (several) {
        const bool resultsOnStandardOutput =
            inLine.command == "info" && inLine.outdir.empty() && inLine.info.output == "-";
        std::fprintf(resultsOnStandardOutput ? stderr : stdout,
                     "files: %zu, failed: %ld, reports: %ld\n", files.size(), failed, reports);
    }
    return worst;
}
