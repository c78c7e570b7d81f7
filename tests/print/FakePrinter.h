#pragma once
// Printer drivers and a device context for tests of the printer service without Qt: every text is
// one device unit wide per byte, the metrics are chosen by the test, and everything the job does
// to the device is written to a log the test reads.

#include "print/PrintDevice.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelfmap::test {

struct DeviceLog {
    std::vector<std::string> calls; // "StartDoc <title>", "TextOut x,y <text>", "NewFrame", "EndDoc"
    bool destroyed = false;
};

class FakeDevice final : public PrintDevice {
public:
    FakeDevice(std::shared_ptr<DeviceLog> log, DeviceMetrics metrics)
        : log_(std::move(log)), metrics_(metrics) {}
    ~FakeDevice() override { log_->destroyed = true; }

    // Codes the next calls of each kind answer (0 once the queue is empty).
    std::deque<int> startCodes, frameCodes, endCodes;

    int StartDoc(const std::string& title) override {
        log_->calls.push_back("StartDoc " + title);
        return Next(startCodes);
    }
    DeviceMetrics Metrics() const override { return metrics_; }
    int TextExtent(std::string_view text) const override { return int(text.size()); }
    void TextOut(int x, int y, std::string_view text) override {
        log_->calls.push_back("TextOut " + std::to_string(x) + "," + std::to_string(y) + " " +
                              std::string(text));
    }
    int NewFrame() override {
        log_->calls.push_back("NewFrame");
        return Next(frameCodes);
    }
    int EndDoc() override {
        log_->calls.push_back("EndDoc");
        return Next(endCodes);
    }

private:
    static int Next(std::deque<int>& codes) {
        if (codes.empty()) return 0;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }
    std::shared_ptr<DeviceLog> log_;
    DeviceMetrics metrics_;
};

class FakeDrivers final : public PrinterDrivers {
public:
    FakeDrivers() : previous_(SetPrinterDrivers(this)) {}
    ~FakeDrivers() override { SetPrinterDrivers(previous_); }
    FakeDrivers(const FakeDrivers&) = delete;
    FakeDrivers& operator=(const FakeDrivers&) = delete;

    std::string desktopDevice = "NONE";
    bool makesDeviceContexts = true;
    DeviceMetrics metrics{10, 100, 100};
    // Set up each new device (its answer codes) before the job gets it.
    std::function<void(FakeDevice&)> prepare;
    std::shared_ptr<DeviceLog> log = std::make_shared<DeviceLog>();
    std::vector<DefaultPrinter> created;
    std::vector<DefaultPrinter> setups;
    bool hasSetup = true;
    std::vector<Outcome> notices; // what the jobs told the user, in order

    std::string DesktopDevice() override { return desktopDevice; }
    std::unique_ptr<PrintDevice> CreateDC(const DefaultPrinter& printer) override {
        created.push_back(printer);
        if (!makesDeviceContexts) return nullptr;
        auto device = std::make_unique<FakeDevice>(log, metrics);
        if (prepare) prepare(*device);
        return device;
    }
    bool DeviceMode(const DefaultPrinter& printer) override {
        setups.push_back(printer);
        return hasSetup;
    }
    void Notify(const Outcome& notice) override { notices.push_back(notice); }

private:
    PrinterDrivers* previous_;
};

// The log with each TextOut reduced to its text, the other calls as they are: what a listing
// printed, line by line, without the positions.
inline std::vector<std::string> PrintedTexts(const DeviceLog& log) {
    std::vector<std::string> printed;
    for (const std::string& call : log.calls)
        printed.push_back(call.rfind("TextOut ", 0) == 0 ? call.substr(call.find(' ', 8) + 1) : call);
    return printed;
}

} // namespace shelfmap::test
