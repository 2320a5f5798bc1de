// Starting, sharing the machine, keeping connections and stopping.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <regex>
#include <thread>

#include "raw_http.h"
#include "server/http_server.h"
#include "server/ui_server.h"
#include "test_tree.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

RunningServer startTestServer(const RouteSetup& setup = {}, const ServerLimits& limits = {}) {
    auto tree = FileTree::Open(testtree::kFiles, "ui");
    EXPECT_TRUE(tree.ok());
    auto running = StartTreeServer(std::move(*tree), setup, limits);
    EXPECT_TRUE(running.ok()) << running.error();
    return std::move(*running);
}

TEST(LifecycleTest, TwoServersSideBySide) {
    RunningServer first = startTestServer();
    auto other = FileTree::Open(testtree::kFiles, "ui");
    ASSERT_TRUE(other.ok());
    other->SetFile("app.js", "second();");
    auto second = StartTreeServer(std::move(*other));
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_NE(first.port, second->port);
    EXPECT_EQ(first.origin, "http://127.0.0.1:" + std::to_string(first.port));

    testhttp::Connection a(first.port), b(second->port);
    auto fromFirst = a.Get("/app.js");
    auto fromSecond = b.Get("/app.js");
    ASSERT_TRUE(fromFirst && fromSecond);
    EXPECT_EQ(fromFirst->body, "console.log('app');");
    EXPECT_EQ(fromSecond->body, "second();");
    first.stop();
    second->stop();
}

TEST(LifecycleTest, StopReturnsAtOnceClosesIdleConnectionsAndRefusesNewOnes) {
    RunningServer server = startTestServer();
    testhttp::Connection idle(server.port);
    ASSERT_TRUE(idle.ok());
    auto reply = idle.Get("/app.js");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    testhttp::Connection silent(server.port);  // connected, never sent a byte
    ASSERT_TRUE(silent.ok());
    std::this_thread::sleep_for(50ms);  // let a worker take up both connections

    const auto before = Clock::now();
    server.stop();
    EXPECT_LT(Clock::now() - before, 200ms);
    server.stop();  // a second call is harmless

    EXPECT_TRUE(idle.ClosedWithin(1s)) << "the idle keep-alive connection stays open";
    EXPECT_TRUE(silent.ClosedWithin(1s));
    testhttp::Connection late(server.port);
    EXPECT_FALSE(late.ok());
    EXPECT_EQ(late.error(), ECONNREFUSED);
}

TEST(LifecycleTest, ConnectionsStayOpenForManyRequests) {
    RunningServer server = startTestServer();
    testhttp::Connection conn(server.port);
    ASSERT_TRUE(conn.ok());
    for (int i = 0; i < 50; ++i) {
        auto reply = conn.Get("/app.js");
        ASSERT_TRUE(reply) << "connection closed after " << i << " requests";
        EXPECT_EQ(reply->status, 200);
    }
    server.stop();
}

TEST(LifecycleTest, IdleAndStalledConnectionsAreClosedByTheirTimeouts) {
    ServerLimits limits;
    limits.keepAliveSec = 1;
    RunningServer server = startTestServer({}, limits);

    testhttp::Connection idle(server.port);
    ASSERT_TRUE(idle.Get("/app.js"));
    auto start = Clock::now();
    EXPECT_TRUE(idle.ClosedWithin(3s));
    EXPECT_GT(Clock::now() - start, 800ms);

    // Headers that never end are given up after the 2-second read timeout.
    testhttp::Connection stalled(server.port);
    ASSERT_TRUE(stalled.Send("GET /app.js HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    start = Clock::now();
    EXPECT_TRUE(stalled.ClosedWithin(4s));
    EXPECT_GT(Clock::now() - start, 1500ms);
    server.stop();
}

TEST(LifecycleTest, ExtraRoutesComeBeforeTheTree) {
    RunningServer server = startTestServer([](httplib::Server& svr) {
        svr.Get("/app.js", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("routed", "text/plain");
        });
        svr.Get("/boom", [](const httplib::Request&, httplib::Response&) { throw std::runtime_error("boom"); });
    });
    testhttp::Connection conn(server.port);
    auto routed = conn.Get("/app.js");
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->body, "routed");
    auto failed = conn.Get("/boom");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    auto file = conn.Get("/styles.css");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200) << "the server keeps serving after a failing route";
    server.stop();
}

// A client that offers compression still gets the bytes as they are, for
// files of the tree and for the answers of extra routes alike.
TEST(LifecycleTest, AnswersAreNeverCompressed) {
    const std::string json = "[" + std::string(200000, ' ') + "]";
    RunningServer server = startTestServer([&json](httplib::Server& svr) {
        svr.Post("/call", [&json](const httplib::Request&, httplib::Response& res) {
            res.set_content(json, "application/json");
        });
    });
    httplib::Client client("127.0.0.1", server.port);
    const httplib::Headers offer = {{"Accept-Encoding", "gzip, deflate, br"}};
    client.set_decompress(false);
    auto answer = client.Post("/call", offer, "[]", "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_FALSE(answer->has_header("Content-Encoding"));
    EXPECT_EQ(answer->body, json);
    auto file = client.Get("/styles.css", offer);
    ASSERT_TRUE(file) << httplib::to_string(file.error());
    EXPECT_EQ(file->status, 200);
    EXPECT_FALSE(file->has_header("Content-Encoding"));
    server.stop();
}

// The compiled-in tree: what the build puts in beside the page's own files.
TEST(EmbeddedUIServerTest, ServesTheCompiledInPage) {
    auto tree = OpenEmbeddedUITree();
    ASSERT_TRUE(tree.ok()) << tree.error();
    for (const char* path : {"index.html", "vendor/bootstrap/css/bootstrap.min.css",
                             "vendor/bootstrap/js/bootstrap.bundle.min.js", "lib/ui/themes/themes.json",
                             "lib/ui/themes/themes-catalog.js", "vendor/chartjs/chart.umd.min.js"}) {
        auto data = tree->File(path);
        ASSERT_TRUE(data) << path;
        EXPECT_FALSE(data->empty()) << path;
    }

    auto server = StartEmbeddedUIServer();
    ASSERT_TRUE(server.ok()) << server.error();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(server->address, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/index\.html)")))
        << server->address;
    testhttp::Connection conn(std::stoi(m[1]));
    auto start = conn.Get("/index.html");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->status, 301);
    EXPECT_EQ(start->headers["location"], "/");
    auto page = conn.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, *tree->File("index.html"));
    EXPECT_EQ(page->headers["cache-control"], "no-cache");
    auto css = conn.Get("/vendor/bootstrap/css/bootstrap.min.css");
    ASSERT_TRUE(css);
    EXPECT_EQ(css->headers["content-type"], "text/css; charset=utf-8");
    EXPECT_EQ(css->body.size(), tree->File("vendor/bootstrap/css/bootstrap.min.css")->size());
    server->stop();
}

}  // namespace
}  // namespace server
