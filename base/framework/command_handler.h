// CommandHandler: the receiver of string commands sent up to the application, run at once in the sender's call.
#pragma once

class CommandHandler {
 public:
  // True when the name was known. The argument may be null.
  virtual bool Command(const char* name, const char* argument) = 0;
  virtual ~CommandHandler();
};
