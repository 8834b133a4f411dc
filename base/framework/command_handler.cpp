// CommandHandler's out-of-line destructor.
#include "base/framework/command_handler.h"

CommandHandler::~CommandHandler() = default;
