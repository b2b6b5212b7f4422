// The group robot's answers as read, the URL's secret masked, and what a signature is made of
// (the bodies and signatures are checked on the wire by webhook_sender_test).
#include "alerts/webhook_message.h"
#include "alerts/webhook_signature.h"

#include <gtest/gtest.h>

#include "common/text_encoding.h"

namespace {

TEST(WebhookMessage, AnswersAreReadByTheFormatsOwnCodeName) {
    const struct {
        WebhookFormat format;
        const char* answer;
        bool recognised;
        long long code;
        const wchar_t* message;
    } cases[] = {
        {WebhookFormat::WeCom, "{\"errcode\":0,\"errmsg\":\"ok\"}", true, 0, L"ok"},
        {WebhookFormat::DingTalk, " { \"errmsg\" : \"关键词不匹配\", \"errcode\" : 310000 } ", true, 310000,
         L"关键词不匹配"},
        {WebhookFormat::Feishu,
         "{\"code\":19024,\"msg\":\"Key Words Not Found\",\"data\":{\"a\":[1,{\"b\":\"}\"}]}}", true, 19024,
         L"Key Words Not Found"},
        {WebhookFormat::Feishu, "{\"errcode\":0}", false, 0, L""},     // the other format's name
        {WebhookFormat::WeCom, "{\"errcode\":\"0\"}", false, 0, L""},  // not a number
        {WebhookFormat::WeCom, "{\"errcode\":0.5}", false, 0, L""},
        {WebhookFormat::WeCom, "<html>502 Bad Gateway</html>", false, 0, L""},
        {WebhookFormat::WeCom, "{\"errcode\":0,\"errmsg\":\"ok\"", false, 0, L"ok"},  // cut short
        {WebhookFormat::WeCom, "", false, 0, L""},
    };
    EXPECT_EQ(webhookFormatOf(7), WebhookFormat::WeCom);  // a hand-edited registry value
    for (const auto& c : cases) {
        const WebhookAnswer answer = readWebhookAnswer(c.format, c.answer);
        EXPECT_EQ(answer.recognised, c.recognised) << c.answer;
        if (!c.recognised) continue;
        EXPECT_EQ(answer.code, c.code) << c.answer;
        EXPECT_EQ(answer.message, c.message) << c.answer;
    }
}

TEST(WebhookMessage, TheSecretOfTheUrlIsMasked) {
    const struct {
        const wchar_t* url;
        const wchar_t* masked;
    } cases[] = {
        {L"https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=693a91f6-7xxx",
         L"https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=***"},
        {L"https://oapi.dingtalk.com/robot/send?access_token=abc&timestamp=1&sign=x",
         L"https://oapi.dingtalk.com/robot/send?access_token=***&timestamp=***&sign=***"},
        {L"https://open.feishu.cn/open-apis/bot/v2/hook/0f3a-77bb",
         L"https://open.feishu.cn/open-apis/bot/v2/hook/***"},
        {L"https://open.feishu.cn/open-apis/bot/v2/hook/0f3a-77bb/",
         L"https://open.feishu.cn/open-apis/bot/v2/hook/***/"},
        {L"https://open.feishu.cn/open-apis/bot/v2/hook/0f3a77bb-1111-2222-3333?from=halyard",
         L"https://open.feishu.cn/open-apis/bot/v2/hook/***?from=***"},
        {L"https://robot:pass@robot.example/send?key=k#token", L"https://***@robot.example/send?key=***#***"},
        {L"https://example.com/", L"https://example.com/"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(maskedWebhookUrl(c.url), c.masked) << halyard::toUtf8(c.url);
}

// A certificate fault is only what the secure failure's flags say is one; the rest of a failed
// handshake (no common TLS version) must not send the user looking for a certificate.
TEST(WebhookMessage, SecureFailuresAreToldByWhatWentWrong) {
    const struct {
        unsigned long code, flags;
        const wchar_t* outcome;
    } cases[] = {
        {12175, 0x80000000, L"网络错误 12175 加密握手失败"}, {12175, 0x8, L"网络错误 12175 证书无效"},
        {12175, 0x80000020, L"网络错误 12175 证书无效"},     {12157, 0, L"网络错误 12157 加密握手失败"},
        {12007, 0, L"网络错误 12007 找不到服务器"},
    };
    for (const auto& c : cases) {
        WebhookResult result;
        result.kind = WebhookResult::Kind::NetworkError;
        result.systemError = c.code;
        result.secureFlags = c.flags;
        result.attempts = 1;
        EXPECT_EQ(webhookOutcomeText(result), c.outcome) << c.code << " " << c.flags;
    }
}

TEST(WebhookMessage, SignaturesAreTakenOfEachServicesOwnInputAndEncodedWhole) {
    std::string key;
    std::string message;
    webhookSigningInput(WebhookFormat::DingTalk, 1700000000000, L"SEC密钥", key, message);
    EXPECT_EQ(key, "SEC\xE5\xAF\x86\xE9\x92\xA5");
    EXPECT_EQ(message, "1700000000000\nSEC\xE5\xAF\x86\xE9\x92\xA5");
    webhookSigningInput(WebhookFormat::Feishu, 1700000000, L"s", key, message);
    EXPECT_EQ(key, "1700000000\ns");
    EXPECT_EQ(message, "");
    EXPECT_EQ(webhookSignatureTime(WebhookFormat::Feishu, 1700000000999), 1700000000);
    EXPECT_EQ(webhookSignatureTime(WebhookFormat::DingTalk, 1700000000999), 1700000000999);
    // RFC 4648's vectors: every padding.
    const char* const encoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    for (size_t length = 0; length <= 6; ++length)
        EXPECT_EQ(base64(std::string("foobar", length)), encoded[length]) << length;
    EXPECT_EQ(base64("\xFF\xFE"), "//4=");
}

}  // namespace
