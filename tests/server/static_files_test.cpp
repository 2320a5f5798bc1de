// The page's request rules, checked over real HTTP against a small tree.
#include "server/static_files.h"

#include <gtest/gtest.h>

#include "raw_http.h"
#include "server/http_server.h"
#include "test_tree.h"

namespace server {
namespace {

constexpr const char* kDay = "public, max-age=86400, immutable";
constexpr const char* kNone = "";  // header absent

class StaticFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto tree = FileTree::Open(testtree::kFiles, "ui");
        ASSERT_TRUE(tree.ok()) << tree.error();
        auto running = StartTreeServer(std::move(*tree));
        ASSERT_TRUE(running.ok()) << running.error();
        server_ = new RunningServer(std::move(*running));
    }
    static void TearDownTestSuite() {
        if (server_ != nullptr) server_->stop();
        delete server_;
        server_ = nullptr;
    }
    static std::string header(const testhttp::Reply& r, const std::string& name) {
        auto it = r.headers.find(name);
        return it == r.headers.end() ? std::string() : it->second;
    }

    static RunningServer* server_;
};

RunningServer* StaticFilesTest::server_ = nullptr;

struct Case {
    const char* path;
    int status;
    const char* cacheControl;
    const char* contentType;  // only checked for 200 and 206
    const char* locationOrBody;  // Location for 301, body for 200
};

const Case kCases[] = {
    {"/", 200, "no-cache", "text/html; charset=utf-8", "<!doctype html><title>start</title>"},
    {"/index.html", 301, "no-cache", nullptr, "/"},
    {"/index.html?lang=it", 301, "no-cache", nullptr, "/?lang=it"},
    {"/app.js", 200, kDay, "application/javascript; charset=utf-8", "console.log('app');"},
    {"/app.js?v=3", 200, kDay, "application/javascript; charset=utf-8", "console.log('app');"},
    {"/styles.css", 200, kDay, "text/css; charset=utf-8", "body{}"},
    // The file service decides: not the CSS type of the page's rules.
    {"/upper.CSS", 200, kDay, "text/plain; charset=utf-8", "body{}"},
    {"/app-icon.svg", 200, kDay, "image/svg+xml", nullptr},
    {"/fonts/a.woff2", 200, kDay, "font/woff2", nullptr},
    {"/fonts/a.woff", 200, kDay, "font/woff", nullptr},
    {"/lib/ui/themes/themes.json", 200, kDay, "application/json", "{\"looks\":[]}"},
    {"/empty/blob.bin", 200, kDay, "application/octet-stream", nullptr},
    {"/sub", 301, kDay, nullptr, "/sub/"},
    {"/sub/", 200, kDay, "text/html; charset=utf-8", "<p>sub</p>"},
    {"/sub/index.html", 301, kDay, nullptr, "/sub/"},
    {"/app.js/", 301, kDay, nullptr, "/app.js"},
    {"//evil.example/index.html", 301, kDay, nullptr, "/evil.example/"},
    {"/missing.js", 404, kNone, nullptr, nullptr},
    {"/empty/", 404, kNone, nullptr, nullptr},
    {"/ui/app.js", 404, kNone, nullptr, nullptr},
    {"/../secret.txt", 404, kNone, nullptr, nullptr},
    {"/%2e%2e/secret.txt", 404, kNone, nullptr, nullptr},
};

TEST_F(StaticFilesTest, RequestsFollowThePageRules) {
    testhttp::Connection conn(server_->port);
    ASSERT_TRUE(conn.ok());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        auto reply = conn.Get(c.path);
        ASSERT_TRUE(reply) << "connection broke";
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(header(*reply, "cache-control"), c.cacheControl);
        EXPECT_EQ(reply->headers.count("cache-control"), *c.cacheControl ? 1u : 0u);
        if (c.status == 200) {
            EXPECT_EQ(header(*reply, "content-type"), c.contentType);
            EXPECT_EQ(reply->headers.count("content-type"), 1u);
            if (c.locationOrBody != nullptr) {
                EXPECT_EQ(reply->body, c.locationOrBody);
            }
        }
        if (c.status == 301) {
            EXPECT_EQ(header(*reply, "location"), c.locationOrBody);
        }
    }
}

TEST_F(StaticFilesTest, RangeRequests) {
    testhttp::Connection conn(server_->port);
    ASSERT_TRUE(conn.ok());
    auto part = conn.Get("/big.txt", "Range: bytes=10-19\r\n");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, testtree::kBig.substr(10, 10));
    EXPECT_EQ(header(*part, "content-range"), "bytes 10-19/1000");
    EXPECT_EQ(header(*part, "cache-control"), kDay);

    auto tail = conn.Get("/big.txt", "Range: bytes=-5\r\n");
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(tail->body, testtree::kBig.substr(995));

    auto beyond = conn.Get("/big.txt", "Range: bytes=5000-6000\r\n");
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);

    auto whole = conn.Get("/big.txt");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, testtree::kBig);
}

TEST_F(StaticFilesTest, HeadAnswersHeadersWithoutBody) {
    httplib::Client client("127.0.0.1", server_->port);
    auto reply = client.Head("/app.js");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/javascript; charset=utf-8");
    EXPECT_EQ(reply->get_header_value("Content-Length"), "19");
    EXPECT_TRUE(reply->body.empty());
}

}  // namespace
}  // namespace server
