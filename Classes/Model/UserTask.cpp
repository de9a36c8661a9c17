/*
 * Registers the task columns, in list order, whenever a UserTask is constructed.
 */
#include "Model/UserTask.h"

MODEL_CLASS_DEFINE(UserTask);

UserTask::UserTask() { SetPropertys(); }

void UserTask::SetPropertys() { USER_TASK_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
