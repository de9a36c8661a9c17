/*
 * Chooses the record type for a reply from the pending request's own command, not from the
 * message, and lets the request read the message into it; the other handlers are empty.
 */
#include "Service/Net/CommandHandler.h"

#include "Model/IntBaseNet.h"
#include "Service/Net/HttpData.h"

CommandHandler* CommandHandler::getInstance()
{
    static CommandHandler* instance = new CommandHandler();
    return instance;
}

void CommandHandler::executeCommand(HttpData* request, const rapidjson::Value& message)
{
    if (!request) return;
    if (request->getCommand() == "time") request->deSerialize(message, IntBaseNet::CLAZZ);
}

void CommandHandler::responseNotice(void*) {}
void CommandHandler::responseNoticeItem(void*) {}
void CommandHandler::responseMail(void*) {}
void CommandHandler::comfirmMail(void*) {}
void CommandHandler::responseSwitchs(void*) {}
void CommandHandler::responseRoulettes(void*) {}
void CommandHandler::netLogic(float) {}
