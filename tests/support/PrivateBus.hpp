#pragma once
// A private D-Bus session bus for a test: its own dbus-daemon in a temporary folder, ended with
// the object.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace stackyard::test {

struct PrivateBus {
    QTemporaryDir dir;
    QProcess daemon;
    QString address;

    bool start() {
        const QString config = dir.filePath("bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return false;
        address = "unix:path=" + dir.filePath("bus");
        file.write(("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>" +
                    address +
                    "</listen><auth>EXTERNAL</auth>"
                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .toUtf8());
        file.close();
        // The daemon prints its address once it accepts connections; its socket file exists a
        // moment earlier, while a connection would still be refused.
        daemon.start("/usr/bin/dbus-daemon", {"--config-file=" + config, "--nofork", "--nopidfile", "--print-address"});
        if (!daemon.waitForStarted(5000)) return false;
        QByteArray printed;
        while (!printed.contains('\n') && daemon.waitForReadyRead(5000)) printed += daemon.readAllStandardOutput();
        return printed.contains('\n');
    }
    ~PrivateBus() {
        daemon.terminate();
        daemon.waitForFinished(3000);
    }
};

}  // namespace stackyard::test
