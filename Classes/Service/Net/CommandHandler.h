#pragma once

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

class HttpData;

// Turns the "data" of one reply into the request's typed reply record, per command: "time"
// gives an IntBaseNet; every other command leaves the reply record null. Process-wide, stateless.
class CommandHandler : public engine::Ref {
public:
    static CommandHandler* getInstance();

    // Reads the reply record of `request` (borrowed) from one "responseMsg" object (borrowed).
    void executeCommand(HttpData* request, const rapidjson::Value& message);

    // Handlers of replies the server never sends; each does nothing.
    void responseNotice(void* reply);
    void responseNoticeItem(void* reply);
    void responseMail(void* reply);
    void comfirmMail(void* reply);
    void responseSwitchs(void* reply);
    void responseRoulettes(void* reply);
    // Does nothing; nothing schedules it.
    void netLogic(float dt);

private:
    CommandHandler() = default;
};
