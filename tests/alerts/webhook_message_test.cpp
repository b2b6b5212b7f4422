// The group robot's answers as read, the URL's secret masked, and the words of secure failures
// (the bodies and signatures are checked on the wire by webhook_sender_test).
#include "alerts/webhook_message.h"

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
        {L"https://robot.example/hook?token", L"https://robot.example/hook?***"},
        {L"https://example.com/", L"https://example.com/"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(maskedWebhookUrl(c.url), c.masked) << halyard::toUtf8(c.url);
}

TEST(WebhookMessage, APushServiceIsAddressedByItsKeyAndJournalledWithoutIt) {
    const struct {
        WebhookFormat format;
        const wchar_t *typed, *url, *recipient;
    } cases[] = {
        {WebhookFormat::ServerChan, L"SCT1a2b3c", L"https://sctapi.ftqq.com/SCT1a2b3c.send", L"Server酱 ***"},
        {WebhookFormat::ServerChan, L"sctp42tAbC", L"https://42.push.ft07.com/send/sctp42tAbC.send",
         L"Server酱 ***"},
        {WebhookFormat::ServerChan, L"SCT1/../x?y", L"", L"Server酱 ***"},
        {WebhookFormat::PushPlus, L"0123abcd", L"https://www.pushplus.plus/send", L"PushPlus ***"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pushServiceUrl(c.format, c.typed), c.url) << halyard::toUtf8(c.typed);
        EXPECT_EQ(webhookRecipient(WebhookTarget{c.typed, c.format, L""}), c.recipient);
    }
}

// A failed handshake (no common TLS version) must not send the user looking for a certificate.
TEST(WebhookMessage, ACertificateFaultIsOnlyWhatTheSecureFailuresFlagsSay) {
    const struct {
        unsigned long code, flags;
        const wchar_t* words;
    } cases[] = {
        {12175, 0x80000000, L"加密握手失败"}, {12175, 0x80000020, L"证书无效"}, {12157, 0, L"加密握手失败"}};
    for (const auto& c : cases) {
        WebhookResult result;
        result.kind = WebhookResult::Kind::NetworkError;
        result.systemError = c.code;
        result.secureFlags = c.flags;
        EXPECT_NE(webhookOutcomeText(result).find(c.words), std::wstring::npos) << c.code << " " << c.flags;
    }
}

}  // namespace
