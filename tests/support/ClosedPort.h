#pragma once
#include <string>

// A loopback port this process holds bound but never listens on: connecting to it is refused at
// once, and no other program can take it while the tests run. Requests a test did not aim at a
// server of its own go here.
class ClosedPort {
  public:
    static int Port();
    static std::string Url() { return "http://127.0.0.1:" + std::to_string(Port()); }
};
