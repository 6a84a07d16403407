#!/usr/bin/env python3
"""A stand-in for udisks2 on a private session bus.

It shows a card reader whose one file system is mounted at MOUNT_POINT, and
a fixed disk mounted at "/", and notes each Unmount and PowerOff it is asked
for in CALLS, a line each, before it answers. BEHAVIOUR: "eject" does what
is asked; "busy" refuses the unmount as udisks2 does while a program holds
the volume; "no-power-off" unmounts but fails to power off the reader.
READY is written once the service owns its name.

Usage: mock_udisks.py MOUNT_POINT BEHAVIOUR CALLS READY
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

UDISKS = "org.freedesktop.UDisks2"
ROOT = "/org/freedesktop/UDisks2"
CARD_BLOCK = ROOT + "/block_devices/sdz1"
CARD_DRIVE = ROOT + "/drives/Quillfern_Card_Reader"
SYSTEM_BLOCK = ROOT + "/block_devices/sda1"
SYSTEM_DRIVE = ROOT + "/drives/Quillfern_System_Disk"


def byte_text(text):
    return dbus.ByteArray(text.encode() + b"\0")


def file_system(device, mount_point, drive):
    return {
        UDISKS + ".Block": {
            "Device": byte_text(device),
            "Drive": dbus.ObjectPath(drive),
            "IdType": "vfat",
        },
        UDISKS + ".Filesystem": {
            "MountPoints": dbus.Array([byte_text(mount_point)], signature="ay"),
            "Size": dbus.UInt64(1 << 30),
        },
    }


def drive(can_power_off, removable):
    return {
        UDISKS + ".Drive": {
            "Model": "Quillfern test drive",
            "CanPowerOff": dbus.Boolean(can_power_off),
            "Removable": dbus.Boolean(removable),
        },
    }


class Recorder:
    def __init__(self, path):
        self.path = path

    def note(self, line):
        with open(self.path, "a", encoding="utf-8") as calls:
            calls.write(line + "\n")


class Manager(dbus.service.Object):
    def __init__(self, bus, mount_point):
        super().__init__(bus, ROOT)
        self.objects = {
            dbus.ObjectPath(SYSTEM_BLOCK): file_system("/dev/sda1", "/", SYSTEM_DRIVE),
            dbus.ObjectPath(SYSTEM_DRIVE): drive(False, False),
            dbus.ObjectPath(CARD_BLOCK): file_system("/dev/sdz1", mount_point, CARD_DRIVE),
            dbus.ObjectPath(CARD_DRIVE): drive(True, True),
        }

    @dbus.service.method("org.freedesktop.DBus.ObjectManager", out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        return self.objects


class Device(dbus.service.Object):
    def __init__(self, bus, path, behaviour, recorder):
        super().__init__(bus, path)
        self.path = path
        self.behaviour = behaviour
        self.recorder = recorder


class Block(Device):
    @dbus.service.method(UDISKS + ".Filesystem", in_signature="a{sv}")
    def Unmount(self, options):
        self.recorder.note("Unmount " + self.path)
        if self.behaviour == "busy":
            raise dbus.exceptions.DBusException(
                "Error unmounting /dev/sdz1: target is busy", name=UDISKS + ".Error.DeviceBusy")


class Drive(Device):
    @dbus.service.method(UDISKS + ".Drive", in_signature="a{sv}")
    def PowerOff(self, options):
        self.recorder.note("PowerOff " + self.path)
        if self.behaviour == "no-power-off":
            raise dbus.exceptions.DBusException(
                "Error powering off drive: the hub refused", name=UDISKS + ".Error.Failed")


def main():
    mount_point, behaviour, calls, ready = sys.argv[1:5]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    recorder = Recorder(calls)
    kept = [
        Manager(bus, mount_point),
        Block(bus, CARD_BLOCK, behaviour, recorder),
        Block(bus, SYSTEM_BLOCK, behaviour, recorder),
        Drive(bus, CARD_DRIVE, behaviour, recorder),
        Drive(bus, SYSTEM_DRIVE, behaviour, recorder),
    ]
    name = dbus.service.BusName(UDISKS, bus)
    with open(ready, "w", encoding="utf-8") as marker:
        marker.write("ready\n")
    GLib.MainLoop().run()
    del kept, name


if __name__ == "__main__":
    main()
