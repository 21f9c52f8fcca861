// The machine's interfaces and loopback addresses as the program reads them
// without Qt Network, held against what Qt Network says.
#include "framework/net/InterfaceAddresses.h"
#include "framework/net/LoopbackAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <gtest/gtest.h>

#include <net/if.h>

namespace {

using Kind = fw::InterfaceAddressEntry::Kind;

// A link entry carries the hardware bytes, with the IPv4 address and netmask both zero.
fw::InterfaceAddressEntry Link(const char *name, unsigned flags, QByteArray hardware)
{
    return {name, Kind::Link, flags, std::move(hardware), 0, 0};
}

// An IPv4 entry carries the address and netmask as numbers and no hardware bytes.
fw::InterfaceAddressEntry IPv4(const char *name, unsigned flags, quint32 address, quint32 netmask)
{
    return {name, Kind::IPv4, flags, {}, address, netmask};
}

// An entry of another kind; the test below expects it to add nothing to its interface.
fw::InterfaceAddressEntry Other(const char *name, unsigned flags)
{
    return {name, Kind::Other, flags, {}, 0, 0};
}

} // namespace

TEST(NetworkAddresses, TheInterfacesAreQtNetworksInterfaces)
{
    const std::vector<fw::NetworkInterfaceEntry> ours = fw::AllNetworkInterfaces();
    const QList<QNetworkInterface> qt = QNetworkInterface::allInterfaces();
    ASSERT_FALSE(qt.isEmpty()) << "the loopback at least";
    // Same count, and below the same order, as Qt Network, interface by interface.
    ASSERT_EQ(ours.size(), size_t(qt.size()));
    for (size_t i = 0; i < ours.size(); ++i) {
        const fw::NetworkInterfaceEntry &iface = ours[i];
        const QNetworkInterface &expected = qt[qsizetype(i)];
        SCOPED_TRACE(expected.name().toStdString());
        EXPECT_EQ(iface.name, expected.name());
        EXPECT_EQ(iface.up, expected.flags().testFlag(QNetworkInterface::IsUp));
        EXPECT_EQ(iface.loopback, expected.flags().testFlag(QNetworkInterface::IsLoopBack));
        EXPECT_EQ(iface.hardwareAddress, expected.hardwareAddress());
        // Only Qt's IPv4 entries are compared, in the dotted text Qt gives, since the ipv4 field
        // is held against them.
        std::vector<fw::IPv4AddressEntry> ipv4;
        for (const QNetworkAddressEntry &entry : expected.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                ipv4.push_back({entry.ip().toString(), entry.netmask().toString()});
        }
        EXPECT_EQ(iface.ipv4, ipv4);
    }
}

// The C library lists every link first, then the addresses; an IPv4 address
// may carry its label in place of the interface's name.
TEST(NetworkAddresses, TheInterfacesComeInTheOrderOfTheirLinksWithTheirAddressesInOrder)
{
    // up follows IFF_UP, so tun0 and sit0 come out down; loopback follows IFF_LOOPBACK.
    const unsigned up = IFF_UP | IFF_BROADCAST | IFF_RUNNING;
    const unsigned loopback = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    const std::vector<fw::InterfaceAddressEntry> entries = {
        Link("lo", loopback, QByteArray(6, '\0')),
        Link("eth0", up, QByteArray::fromHex("02fc000000a1")),
        Link("tun0", IFF_POINTOPOINT, {}),
        Link("sit0", 0, QByteArray(4, '\0')),
        IPv4("lo", loopback, 0x7f000001, 0xff000000),
        IPv4("eth0", up, 0xc0000202, 0xffffff00),
        IPv4("eth0:1", up, 0x0a000007, 0xffff0000),
        Other("eth0", up),
        IPv4("eth0", up, 0xac100001, 0xfffffffc),
        IPv4("tun0", IFF_POINTOPOINT, 0x0a080001, 0xffffffff),
    };
    const std::vector<fw::NetworkInterfaceEntry> interfaces = fw::InterfacesFrom(entries);
    // Interfaces come only from the four links, so sit0 is kept though it has no address.
    ASSERT_EQ(interfaces.size(), 4u);
    const struct
    {
        QString name;
        bool up;
        bool loopback;
        // Hardware bytes become colon-separated upper-case hex, e.g. 02fc000000a1 as
        // 02:FC:00:00:00:A1. An empty link address gives empty text, and four bytes give four
        // groups.
        QString hardwareAddress;
        std::vector<fw::IPv4AddressEntry> ipv4;
    } expected[] = {
        {"lo", true, true, "00:00:00:00:00:00", {{"127.0.0.1", "255.0.0.0"}}},
        {"eth0",
         true,
         false,
         "02:FC:00:00:00:A1",
         {{"192.0.2.2", "255.255.255.0"},
          {"10.0.0.7", "255.255.0.0"},
          {"172.16.0.1", "255.255.255.252"}}},
        {"tun0", false, false, "", {{"10.8.0.1", "255.255.255.255"}}},
        {"sit0", false, false, "00:00:00:00", {}},
    };
    for (size_t i = 0; i < interfaces.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(interfaces[i].name, expected[i].name);
        EXPECT_EQ(interfaces[i].up, expected[i].up);
        EXPECT_EQ(interfaces[i].loopback, expected[i].loopback);
        EXPECT_EQ(interfaces[i].hardwareAddress, expected[i].hardwareAddress);
        EXPECT_EQ(interfaces[i].ipv4, expected[i].ipv4);
    }
}

TEST(NetworkAddresses, ALiteralLoopbackAddressAsQtReadsIt)
{
    // Every case is judged against QHostAddress, so the expected answers are Qt's own, including
    // short forms like 127.1, octal or hex parts, surrounding whitespace and IPv4-mapped IPv6.
    const char *const cases[]
        = {// IPv4, in every form that Qt reads.
           "127.0.0.1", "127.255.255.255", "127.8.9.1", "127.1", "127.0.1", "2130706433",
           "0x7f.0.0.1", "0x7F000001", "0177.0.0.1", "127.0.0.01", " 127.0.0.1\t", "128.0.0.1",
           "126.255.255.255", "0.0.0.0", "0x7f", "4294967295",
           // IPv6, with or without a zone.
           "::1", "0:0:0:0:0:0:0:1", "::0:1", "::1%lo", "::1%", "::ffff:127.0.0.1", "::ffff:7f00:1",
           "::ffff:127.0.0.1%eth0", "::ffff:128.0.0.1", "::127.0.0.1", "::2", "fe80::1", "1::1",
           // Names and garbage.
           "localhost", "", " ", "garbage", "127.0.0.1.", "127.0.0.256", "127.16777216", "127..0.1",
           "127.0.0.1 x", "127 .0.0.1", "0128.0.0.1", "1.2.3.4.5", "[::1]", "::1/128", "::1%lo%x",
           "::ffff:127.1", "127.0.0.1\n2", "127.0.0.\xc3\xa9"};
    for (const char *text : cases) {
        const QString address = QString::fromUtf8(text);
        // Quotes around the text make the whitespace cases readable in a failure message.
        EXPECT_EQ(fw::IsLoopbackAddress(address), QHostAddress(address).isLoopback())
            << '"' << text << '"';
    }
    // These two fixed answers, one true and one false, keep the test from passing if both sides
    // agreed on a constant answer.
    EXPECT_TRUE(fw::IsLoopbackAddress(QStringLiteral("127.1"))) << "the table holds both answers";
    EXPECT_FALSE(fw::IsLoopbackAddress(QStringLiteral("128.0.0.1")));
}
