// Page calls through a real window: results carried as data, rejections,
// overlapping calls answered out of order, binding rules, dispatch and
// late answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "page_server.h"
#include "util/json.h"
#include "window_fixture.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WindowTest;

// Quotes, backslashes, a raw and an escaped line separator, markup that would
// end a script element, an astral character, a NUL and assorted numbers.
const std::string kAwkward = std::string(R"({"q":"say \"hi\" 'there'","b":"C:\\dir\\","ls":"a\u2028b\u2029c","raw":"a)") +
                             "\xE2\x80\xA8" + R"(b","end":"</script><script>throw 1</script><!--",)" +
                             R"("emoji":"\ud83d\ude00 )" + "\xF0\x9F\x8D\x95" +
                             R"(","nul":"x\u0000y","nums":[0,-2.5,1e300,123456789012],"deep":[[{}],{"k":null}],"t":true})";

const char* kCallsPage = R"HTML(<!doctype html><meta charset="utf-8"><title>calls</title><script>
async function run() {
  const out = {};
  out.awkward = await window.echo_awkward();
  try { await window.fail(); out.fail = 'resolved'; } catch (e) { out.fail = e; }
  const order = [];
  const first = window.slow(1).then(v => { order.push(v); return v; });
  const second = window.slow(2).then(v => { order.push(v); return v; });
  out.overlap = { values: await Promise.all([first, second]), order: order };
  out.args = await window.args_back(1, 'two', null, { x: [true] }, undefined);
  out.voidType = typeof (await window.void_fn());
  try { await window.bad_json(); out.badJson = 'resolved'; }
  catch (e) { out.badJson = e instanceof SyntaxError ? 'SyntaxError' : String(e); }
  await window.report(out);
}
run().catch(e => window.report({ error: String(e) }));
</script>)HTML";

class Calls : public WindowTest {
public:
    struct Pending {
        std::string id, req;
    };
    std::mutex mu_;
    std::vector<Pending> slow_;
    std::vector<std::thread> workers_;
    std::string report_;
    std::atomic<int> offThread_{0};

    void TearDown() override {
        for (auto& t : workers_) t.join();
        WindowTest::TearDown();
    }

    void bind(const char* name, webview_bind_fn fn) {
        ASSERT_EQ(api().bind(w_, name, fn, this), WEBVIEW_ERROR_OK) << name;
    }
    static Calls* self(void* arg) {
        auto* c = static_cast<Calls*>(arg);
        if (std::this_thread::get_id() != c->mainThread_) ++c->offThread_;
        return c;
    }
};

TEST_F(Calls, SettleWithTheAnswersGiven) {
    testsupport::PageServer server;
    server.Page("/calls.html", kCallsPage);

    bind("echo_awkward", [](const char* id, const char*, void* arg) {
        self(arg)->api().ret(self(arg)->w_, id, 0, kAwkward.c_str());
    });
    bind("fail", [](const char* id, const char*, void* arg) {
        self(arg)->api().ret(self(arg)->w_, id, 1, R"({"message":"boom \"quoted\""})");
    });
    // Both calls are held until the second arrives; the second is answered
    // first, from worker threads.
    bind("slow", [](const char* id, const char* req, void* arg) {
        Calls* c = self(arg);
        std::lock_guard<std::mutex> lock(c->mu_);
        c->slow_.push_back({id, req});
        if (c->slow_.size() != 2) return;
        c->workers_.emplace_back([c, a = c->slow_[0], b = c->slow_[1]] {
            auto value = [](const std::string& req) { return util::DumpJSON((*util::ParseJSON(req))[0]); };
            c->api().ret(c->w_, b.id.c_str(), 0, value(b.req).c_str());
            std::this_thread::sleep_for(150ms);
            c->api().ret(c->w_, a.id.c_str(), 0, value(a.req).c_str());
        });
    });
    bind("args_back", [](const char* id, const char* req, void* arg) { self(arg)->api().ret(self(arg)->w_, id, 0, req); });
    bind("void_fn", [](const char* id, const char*, void* arg) { self(arg)->api().ret(self(arg)->w_, id, 0, ""); });
    bind("bad_json", [](const char* id, const char*, void* arg) {
        self(arg)->api().ret(self(arg)->w_, id, 0, "{not json");
    });
    bind("report", [](const char* id, const char* req, void* arg) {
        Calls* c = self(arg);
        c->report_ = req;
        c->api().ret(c->w_, id, 0, "null");
        c->api().terminate(c->w_);
    });

    api().navigate(w_, (server.origin() + "/calls.html").c_str());
    ASSERT_TRUE(RunWithin(30s)) << "the page never reported";
    EXPECT_EQ(offThread_, 0) << "bound functions must run on the window's thread";

    auto report = util::ParseJSON(report_);
    ASSERT_TRUE(report.ok()) << report_;
    const util::Json& out = (*report)[0];
    ASSERT_FALSE(out.contains("error")) << out.dump();
    EXPECT_EQ(out["awkward"], *util::ParseJSON(kAwkward));
    EXPECT_EQ(out["fail"], util::Json::parse(R"({"message":"boom \"quoted\""})"));
    EXPECT_EQ(out["overlap"]["values"], util::Json::parse("[1,2]"));
    EXPECT_EQ(out["overlap"]["order"], util::Json::parse("[2,1]"));
    EXPECT_EQ(out["args"], util::Json::parse(R"([1,"two",null,{"x":[true]},null])"));
    EXPECT_EQ(out["voidType"], "undefined");
    EXPECT_EQ(out["badJson"], "SyntaxError");
}

TEST_F(Calls, ANameBindsOnce) {
    auto noop = [](const char*, const char*, void*) {};
    EXPECT_EQ(api().bind(w_, "get_foods", noop, nullptr), WEBVIEW_ERROR_OK);
    const int again = api().bind(w_, "get_foods", noop, nullptr);
    EXPECT_EQ(again, WEBVIEW_ERROR_DUPLICATE);
    EXPECT_EQ(webview::ErrorText(again), "function name already bound");
    EXPECT_EQ(api().bind(w_, "get_menus", noop, nullptr), WEBVIEW_ERROR_OK);
    EXPECT_EQ(api().unbind(w_, "get_foods"), WEBVIEW_ERROR_OK);
    EXPECT_EQ(api().unbind(w_, "get_foods"), WEBVIEW_ERROR_NOT_FOUND);
    EXPECT_EQ(api().bind(w_, "get_foods", noop, nullptr), WEBVIEW_ERROR_OK);
    EXPECT_EQ(api().bind(w_, "", noop, nullptr), WEBVIEW_ERROR_INVALID_ARGUMENT);

    // Binding belongs to the window's thread; elsewhere it is refused.
    int fromWorker = 0;
    std::thread([&] { fromWorker = api().bind(w_, "from_worker", noop, nullptr); }).join();
    EXPECT_EQ(fromWorker, WEBVIEW_ERROR_INVALID_STATE);
}

struct Dispatched {
    std::atomic<int> runs{0};
    std::thread::id thread;
    const webview::Api* api = nullptr;
};

TEST_F(Calls, DispatchRunsOnceOnTheWindowThread) {
    Dispatched d;
    d.api = &api();
    std::thread worker([&] {
        api().dispatch(w_, [](webview_t w, void* arg) {
            auto* d = static_cast<Dispatched*>(arg);
            ++d->runs;
            d->thread = std::this_thread::get_id();
            d->api->terminate(w);
        }, &d);
    });
    worker.join();
    ASSERT_TRUE(RunWithin(20s));
    EXPECT_EQ(d.runs, 1);
    EXPECT_EQ(d.thread, mainThread_);
}

TEST_F(Calls, TerminateBeforeRunEndsTheLoopAtOnce) {
    std::thread([&] { api().terminate(w_); }).join();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunWithin(20s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// A worker that answers, evaluates or dispatches after the window is gone is
// ignored: no crash, and queued work for the dead window never runs.
TEST_F(Calls, WorkForADestroyedWindowIsDropped) {
    Dispatched stale;
    stale.api = &api();
    const webview_t dead = w_;
    api().dispatch(dead, [](webview_t, void* arg) { ++static_cast<Dispatched*>(arg)->runs; }, &stale);
    api().destroy(dead);
    w_ = nullptr;
    std::thread([&] {
        api().ret(dead, "x.1", 0, "1");
        api().dispatch(dead, [](webview_t, void* arg) { ++static_cast<Dispatched*>(arg)->runs; }, &stale);
        api().eval(dead, "1");
        api().terminate(dead);
    }).join();
    EXPECT_EQ(api().get_window(dead), nullptr);
    EXPECT_EQ(api().bind(dead, "f", [](const char*, const char*, void*) {}, nullptr), WEBVIEW_ERROR_INVALID_STATE);

    // A fresh window's loop turns over the queue; the stale work stays dead.
    w_ = NewWindow();
    ASSERT_NE(w_, nullptr);
    Dispatched fresh;
    fresh.api = &api();
    std::thread([&] {
        std::this_thread::sleep_for(300ms);
        api().dispatch(w_, [](webview_t w, void* arg) {
            static_cast<Dispatched*>(arg)->api->terminate(w);
        }, &fresh);
    }).join();
    ASSERT_TRUE(RunWithin(20s));
    EXPECT_EQ(stale.runs, 0);
}

}  // namespace
